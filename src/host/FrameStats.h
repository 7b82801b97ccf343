#pragma once
// Wall-clock time of each frame, for --stats: frames per second and the median and p99 frame
// time. A slow frame is never hidden by an average.
#include <chrono>
#include <string>
#include <vector>

namespace kg::host {

class FrameStats {
 public:
  void Begin() { start_ = std::chrono::steady_clock::now(); }
  void End() {
    const auto d = std::chrono::steady_clock::now() - start_;
    samples_.push_back(std::chrono::duration<double, std::milli>(d).count());
  }
  // "frames N, fps F, frame ms median M p99 P"
  std::string Summary(double wallSeconds) const;
  size_t count() const { return samples_.size(); }

 private:
  std::chrono::steady_clock::time_point start_;
  std::vector<double> samples_;
};

}  // namespace kg::host
