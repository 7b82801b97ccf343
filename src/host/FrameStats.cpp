#include "host/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kg::host {

namespace {

const double kLogGrowth = std::log(1.01);

}  // namespace

void FrameStats::Add(double ms) {
  if (!(ms >= 0)) ms = 0;  // a clock that went back, or NaN, counts as the fastest bucket
  size_t bucket = 0;
  if (ms > kFirstMs) {
    const double index = std::ceil(std::log(ms / kFirstMs) / kLogGrowth);
    bucket = index >= static_cast<double>(kBuckets - 1) ? kBuckets - 1 : static_cast<size_t>(index);
  }
  ++buckets_[bucket];
  ++count_;
  slowest_ = std::max(slowest_, ms);
}

double FrameStats::Quantile(double q) const {
  if (count_ == 0) return 0;
  // The same rank as sorting every sample and taking the nearest index.
  const uint64_t rank =
      static_cast<uint64_t>(std::clamp(q, 0.0, 1.0) * static_cast<double>(count_ - 1) + 0.5);
  uint64_t seen = 0;
  for (size_t i = 0; i < kBuckets; ++i) {
    seen += buckets_[i];
    if (seen > rank) {
      if (i == 0) return std::min(kFirstMs, slowest_);
      if (i == kBuckets - 1) return slowest_;  // the open-ended last bucket
      // The middle of the bucket (its edges are kFirstMs * growth^(i-1) and ^i), never past
      // the slowest frame seen.
      const double middle = kFirstMs * std::pow(kGrowth, static_cast<double>(i) - 0.5);
      return std::min(middle, slowest_);
    }
  }
  return slowest_;
}

std::string FrameStats::Summary(double wallSeconds) const {
  if (count_ == 0) return "frames 0";
  char buf[160];
  std::snprintf(buf, sizeof buf, "frames %llu, fps %.1f, frame ms median %.3f p99 %.3f",
                static_cast<unsigned long long>(count_),
                wallSeconds > 0 ? static_cast<double>(count_) / wallSeconds : 0.0, Quantile(0.5),
                Quantile(0.99));
  return buf;
}

}  // namespace kg::host
