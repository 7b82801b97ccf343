#include "platform/base/Random.h"

#include <cmath>
#include <random>
#include <stdexcept>
#include <string>

namespace kg {
namespace {

std::mt19937& Engine() {
  static std::mt19937 engine{Random::kDefaultSeed};
  return engine;
}

uint32_t Next() {
  return static_cast<uint32_t>(Engine()());
}

// Lemire's multiply-and-reject: unbiased, and nearly always a single draw.
uint32_t Below(uint32_t bound) {
  uint64_t product = uint64_t{Next()} * bound;
  uint32_t low = static_cast<uint32_t>(product);
  if (low < bound) {
    const uint32_t threshold = (0u - bound) % bound;
    while (low < threshold) {
      product = uint64_t{Next()} * bound;
      low = static_cast<uint32_t>(product);
    }
  }
  return static_cast<uint32_t>(product >> 32);
}

}  // namespace

void Random::Seed(uint32_t seed) {
  Engine().seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // The span of two ints can reach 2^32 - 1: computed in 64 bits, it fits the unsigned draw.
  const auto span = static_cast<uint32_t>(int64_t{maxExclusive} - int64_t{minInclusive});
  return static_cast<int>(int64_t{minInclusive} + Below(span));
}

float Random::Range(float minInclusive, float maxInclusive) {
  if (!std::isfinite(minInclusive) || !std::isfinite(maxInclusive)) {
    throw std::invalid_argument("Random::Range: an end is not a finite number (" +
                                std::to_string(minInclusive) + ", " + std::to_string(maxInclusive) +
                                "); a computed bound went wrong before the draw");
  }
  const double t = Value();
  const double low = minInclusive;
  const double high = maxInclusive;
  // In double the step is exact for any pair of floats that is not vastly apart; the clamp keeps
  // the last rounding to float from stepping outside the ends.
  const double value = low + (high - low) * t;
  const float result = static_cast<float>(value);
  const float lo = std::fmin(minInclusive, maxInclusive);
  const float hi = std::fmax(minInclusive, maxInclusive);
  return result < lo ? lo : (result > hi ? hi : result);
}

float Random::Value() {
  constexpr float kLargest = 16777215.0f;  // 2^24 - 1, so the top draw gives exactly 1
  return static_cast<float>(Next() >> 8) / kLargest;
}

}  // namespace kg
