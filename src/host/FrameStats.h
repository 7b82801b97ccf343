#pragma once
// Wall-clock time of each frame, for --stats: frames per second and the median and p99 frame
// time. A slow frame is never hidden by an average.
//
// The game is made to be left open for days, so the times go into a fixed histogram, not a list:
// memory stays the same however long it runs. Buckets grow by 1 % from 1 microsecond to about
// 20 seconds, so a quantile is exact to within 1 %; the slowest frame is kept exactly.
#include <array>
#include <chrono>
#include <cstdint>
#include <string>

namespace kg::host {

class FrameStats {
 public:
  void Begin() { start_ = std::chrono::steady_clock::now(); }
  void End() {
    const auto d = std::chrono::steady_clock::now() - start_;
    Add(std::chrono::duration<double, std::milli>(d).count());
  }
  // One frame that took `ms` milliseconds.
  void Add(double ms);
  // "frames N, fps F, frame ms median M p99 P"
  std::string Summary(double wallSeconds) const;
  uint64_t count() const { return count_; }
  // The q-quantile (0..1) of the frame times in milliseconds; 0 without frames.
  double Quantile(double q) const;

 private:
  static constexpr double kFirstMs = 0.001;
  static constexpr double kGrowth = 1.01;
  static constexpr size_t kBuckets = 1700;  // 0.001 ms * 1.01^1700 is about 22 s

  std::chrono::steady_clock::time_point start_;
  std::array<uint64_t, kBuckets> buckets_{};
  uint64_t count_ = 0;
  double slowest_ = 0;
};

}  // namespace kg::host
