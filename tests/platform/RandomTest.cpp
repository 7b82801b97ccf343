/*
 * Checks the process-wide random generator: replay from a seed, exact outputs, bounds, spread and
 * refused input. The generator is one shared state that draws advance, so tests that compare
 * particular draws seed first and then draw in the same order. The whole-number Range leaves out
 * its upper end, while the real Range and Value include theirs, which is why the bound checks
 * differ.
 */
#include "platform/base/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <limits>
#include <stdexcept>
#include <vector>

namespace {

using kg::Random;

// Reseeds before drawing, so two calls can be compared whatever was drawn earlier.
std::vector<int> Draws(uint32_t seed) {
  Random::Seed(seed);
  std::vector<int> draws;
  for (int i = 0; i < 64; ++i) draws.push_back(Random::Range(0, 1000));
  return draws;
}

TEST(Random, TheSameSeedReplaysTheSameSequence) {
  EXPECT_EQ(Draws(7), Draws(7));
  EXPECT_NE(Draws(7), Draws(8));

  Random::Seed(3);
  const float first = Random::Value();
  const float second = Random::Range(-5.0f, 5.0f);
  Random::Seed(3);
  EXPECT_EQ(Random::Value(), first);
  EXPECT_EQ(Random::Range(-5.0f, 5.0f), second);
}

TEST(Random, TheSequenceIsFixedByTheEngineNotTheLibrary) {
  // std::mt19937's outputs are pinned by the standard; seeded with 5489 they begin 3499211612,
  // 581869302, 3890346734, ... These draws are those outputs mapped by hand, so they hold with
  // every library; a change here breaks recorded headless runs.
  Random::Seed(5489);
  // An entry is the output times 100 / 2^32, rounded down: 3499211612 gives 81.47, so 81. A
  // remainder by 100 would give 12 instead.
  const std::array<int, 8> expected = {81, 13, 90, 83, 12, 96, 91, 22};
  for (const int value : expected) EXPECT_EQ(Random::Range(0, 100), value);
  Random::Seed(5489);
  // The top 24 bits over 2^24 - 1, so that a draw with all of them set gives exactly 1.
  EXPECT_EQ(Random::Value(), static_cast<float>(3499211612u >> 8) / 16777215.0f);
}

TEST(Random, WholeNumbersStayInsideTheHalfOpenRange) {
  Random::Seed(11);
  // INT_MIN to INT_MAX spans 2^32 - 1 values, a width no 32-bit int holds; the ranges one wide can
  // only give their minimum.
  const struct {
    int min;
    int max;
  } ranges[] = {{0, 3}, {-2, 2}, {5, 6}, {INT_MIN, INT_MAX}, {INT_MAX - 1, INT_MAX}};
  for (const auto& r : ranges) {
    for (int i = 0; i < 20000; ++i) {
      const int value = Random::Range(r.min, r.max);
      ASSERT_GE(value, r.min);
      ASSERT_LT(value, r.max);
    }
  }
}

TEST(Random, AnEmptyWholeRangeGivesItsMinimum) {
  EXPECT_EQ(Random::Range(4, 4), 4);
  // Reversed ends count as empty: the first argument comes back, not the smaller one.
  EXPECT_EQ(Random::Range(9, 2), 9);
}

TEST(Random, WholeNumbersSpreadOverEveryValue) {
  Random::Seed(21);
  std::array<int, 6> counts{};
  constexpr int kDraws = 60000;
  for (int i = 0; i < kDraws; ++i) ++counts[Random::Range(0, 6)];
  // 10000 are expected for each value; the limits work out to 9000 and 11000.
  for (const int count : counts) {
    EXPECT_GT(count, kDraws / 6 * 9 / 10);
    EXPECT_LT(count, kDraws / 6 * 11 / 10);
  }
}

TEST(Random, RealsStayBetweenBothEndsInEitherOrder) {
  Random::Seed(31);
  const struct {
    float a;
    float b;
  } ranges[] = {{0.0f, 1.0f}, {-3.5f, 2.25f}, {10.0f, -10.0f}, {-1e6f, 2e6f}};
  for (const auto& r : ranges) {
    const float lo = r.a < r.b ? r.a : r.b;
    const float hi = r.a < r.b ? r.b : r.a;
    // Both start at the opposite end, so draws pull them outward. For 10 and -10 they must finish
    // below -9.8 and above 9.8.
    float seenLow = hi;
    float seenHigh = lo;
    for (int i = 0; i < 50000; ++i) {
      const float value = Random::Range(r.a, r.b);
      ASSERT_GE(value, lo);
      ASSERT_LE(value, hi);
      seenLow = value < seenLow ? value : seenLow;
      seenHigh = value > seenHigh ? value : seenHigh;
    }
    // The draws cover the range, not one corner of it.
    EXPECT_LT(seenLow, lo + (hi - lo) * 0.01f);
    EXPECT_GT(seenHigh, hi - (hi - lo) * 0.01f);
  }
  EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
}

TEST(Random, BothEndsOfARealRangeCanComeUp) {
  // One float step wide: the two ends are the only results, and both must appear.
  Random::Seed(33);
  const float lo = 1.0f;
  const float hi = 1.0000001f;
  bool sawLo = false;
  bool sawHi = false;
  for (int i = 0; i < 1000; ++i) {
    const float value = Random::Range(lo, hi);
    ASSERT_TRUE(value == lo || value == hi) << value;
    sawLo |= value == lo;
    sawHi |= value == hi;
  }
  EXPECT_TRUE(sawLo);
  EXPECT_TRUE(sawHi);
}

TEST(Random, ValueReachesBothEndsOfTheUnitRange) {
  // 2^24 steps, both ends included: over a few million draws each end shows up.
  Random::Seed(41);
  bool sawZero = false;
  bool sawOne = false;
  // The cap is about twelve times the 2^24 steps; the loop stops early once both ends were seen.
  for (int i = 0; i < 200'000'000 && !(sawZero && sawOne); ++i) {
    const float value = Random::Value();
    ASSERT_GE(value, 0.0f);
    ASSERT_LE(value, 1.0f);
    sawZero |= value == 0.0f;
    sawOne |= value == 1.0f;
  }
  EXPECT_TRUE(sawZero);
  EXPECT_TRUE(sawOne);
}

TEST(Random, NonFiniteEndsAreRefused) {
  EXPECT_THROW(Random::Range(std::numeric_limits<float>::quiet_NaN(), 1.0f), std::invalid_argument);
  EXPECT_THROW(Random::Range(0.0f, std::numeric_limits<float>::infinity()), std::invalid_argument);
}

}  // namespace
