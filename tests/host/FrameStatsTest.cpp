// Frame statistics: quantiles close to the exact ones, in memory that does not grow with the run.
#include "host/FrameStats.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

double ExactQuantile(std::vector<double> samples, double q) {
  std::sort(samples.begin(), samples.end());
  const auto i = static_cast<size_t>(q * static_cast<double>(samples.size() - 1) + 0.5);
  return samples[std::min(samples.size() - 1, i)];
}

TEST(FrameStats, MedianAndP99AreWithinOnePercentOfTheSortedSamples) {
  struct Case {
    const char* name;
    double fastMs, slowMs;  // frames drawn from fastMs..2*fastMs, and 2 % of them slowMs..2*slowMs
  };
  const Case cases[] = {{"gym", 1.2, 9}, {"sub-millisecond", 0.05, 0.4}, {"stalls", 16, 250}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::mt19937 random(7);
    std::uniform_real_distribution<double> unit(1, 2);
    kg::host::FrameStats stats;
    std::vector<double> samples;
    for (int i = 0; i < 20000; ++i) {
      const double ms = (i % 50 == 0 ? c.slowMs : c.fastMs) * unit(random);
      samples.push_back(ms);
      stats.Add(ms);
    }
    EXPECT_EQ(stats.count(), samples.size());
    for (double q : {0.5, 0.99, 1.0}) {
      const double exact = ExactQuantile(samples, q);
      EXPECT_NEAR(stats.Quantile(q), exact, exact * 0.01) << "q " << q;
    }
  }
  EXPECT_EQ(kg::host::FrameStats().Summary(1), "frames 0");
}

// 40 hours at 60 frames a second: the heap holds no more than it did after the first hour.
// Bytes the heap hands out, large blocks (which malloc maps on their own) included.
size_t HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

TEST(FrameStats, FortyHoursOfFramesTakeNoMoreMemoryThanOne) {
  kg::host::FrameStats stats;
  constexpr long kHour = 60L * 60 * 60;
  for (long i = 0; i < kHour; ++i) stats.Add(1.0 + static_cast<double>(i % 7));
  const size_t afterOneHour = HeapInUse();
  for (long i = kHour; i < 40 * kHour; ++i) stats.Add(1.0 + static_cast<double>(i % 7));
  const size_t afterForty = HeapInUse();
  EXPECT_EQ(stats.count(), static_cast<uint64_t>(40 * kHour));
  EXPECT_LT(afterForty, afterOneHour + 64 * 1024)
      << "bytes in use grew by " << afterForty - afterOneHour;
}

}  // namespace
