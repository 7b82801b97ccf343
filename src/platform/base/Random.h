#pragma once

#include <cstdint>

namespace kg {

// The one random source of the whole game, so a headless run with the same seed and script
// replays exactly. The draws are our own mappings of std::mt19937's output (whose sequence the
// standard fixes), not the standard distributions, whose results differ between libraries.
// Main thread only.
class Random {
 public:
  static constexpr uint32_t kDefaultSeed = 1;

  // Restarts the sequence; the game starts as if Seed(kDefaultSeed) had been called.
  static void Seed(uint32_t seed);

  // A whole number in [minInclusive, maxExclusive), every value equally likely;
  // maxExclusive <= minInclusive gives minInclusive (and draws nothing).
  static int Range(int minInclusive, int maxExclusive);

  // A number between the two ends, both included. The ends may come in either order (a reversed
  // pair gives a value between them); equal ends give that value. Throws std::invalid_argument
  // for an end that is NaN or infinite. One draw of 24 bits, so at most 2^24 distinct results.
  static float Range(float minInclusive, float maxInclusive);

  // A number in [0, 1], both ends included, in steps of 1 / (2^24 - 1).
  static float Value();
};

}  // namespace kg
