// [MasterLimiter] the window host's last mixing stage: a pile of sounds is held under -1 dBFS,
// a single sound passes at its own level, and the gain comes back after the pile.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "host/sdl/MasterLimiter.h"

namespace {

using kg::host::MasterLimiter;

constexpr int kRate = 44100;

// `count` decaying tones of `amplitude` (of full scale, before the headroom), started 5 ms
// apart and mixed as SDL_mixer mixes: each channel at the headroom volume, the sum clamped.
std::vector<int16_t> Mixed(int count, float amplitude, float seconds) {
  const auto frames = static_cast<std::size_t>(seconds * kRate);
  std::vector<float> sum(frames * 2, 0);
  for (int k = 0; k < count; ++k) {
    const auto start = static_cast<std::size_t>(k) * kRate / 200;
    const float freq = 110.0f * static_cast<float>(k % 7 + 1);
    for (std::size_t i = start; i < frames; ++i) {
      const float t = static_cast<float>(i - start) / kRate;
      const float v = amplitude * MasterLimiter::kHeadroom * std::exp(-t / 0.2f) *
                      std::sin(2 * std::numbers::pi_v<float> * freq * t);
      sum[2 * i] += v;
      sum[2 * i + 1] += v;
    }
  }
  std::vector<int16_t> out(sum.size());
  for (std::size_t i = 0; i < sum.size(); ++i)
    out[i] = static_cast<int16_t>(std::clamp(sum[i] * 32768, -32768.0f, 32767.0f));
  return out;
}

int Peak(const std::vector<int16_t>& s, std::size_t from = 0) {
  int peak = 0;
  for (std::size_t i = from; i < s.size(); ++i) peak = std::max(peak, std::abs(int{s[i]}));
  return peak;
}

TEST(MasterLimiter, TwentyOverlappingHitsStayUnderTheCeiling) {
  std::vector<int16_t> s = Mixed(20, 0.8f, 0.5f);
  MasterLimiter limiter(kRate);
  limiter.Process(s.data(), s.size() / 2, 2);
  EXPECT_LE(Peak(s), static_cast<int>(MasterLimiter::kCeiling * 32768) + 1);
  EXPECT_GT(Peak(s), static_cast<int>(0.8f * 32768)) << "held at the ceiling, not far under";
}

TEST(MasterLimiter, OneSoundPassesAtItsOwnLevel) {
  const std::vector<int16_t> in = Mixed(1, 0.7f, 0.3f);
  std::vector<int16_t> s = in;
  MasterLimiter limiter(kRate);
  limiter.Process(s.data(), s.size() / 2, 2);
  for (std::size_t i = 0; i < s.size(); ++i) ASSERT_NEAR(s[i], 2 * in[i], 1) << i;
  EXPECT_FLOAT_EQ(limiter.gain(), 1);
}

TEST(MasterLimiter, TheGainComesBackAfterThePile) {
  std::vector<int16_t> loud = Mixed(20, 0.8f, 0.2f);
  MasterLimiter limiter(kRate);
  limiter.Process(loud.data(), loud.size() / 2, 2);
  EXPECT_LT(limiter.gain(), 0.5f);
  std::vector<int16_t> quiet(static_cast<std::size_t>(kRate) * 2, 1000);  // 1 s, far under
  limiter.Process(quiet.data(), quiet.size() / 2, 2);
  EXPECT_GT(limiter.gain(), 0.99f);
  EXPECT_NEAR(quiet.back(), 2000, 20);
}

}  // namespace
