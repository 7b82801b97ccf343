#include "host/FrameStats.h"

#include <algorithm>
#include <cstdio>

namespace kg::host {

std::string FrameStats::Summary(double wallSeconds) const {
  if (samples_.empty()) return "frames 0";
  std::vector<double> s = samples_;
  std::sort(s.begin(), s.end());
  auto at = [&](double q) {
    const size_t i = std::min(s.size() - 1, static_cast<size_t>(q * static_cast<double>(s.size() - 1) + 0.5));
    return s[i];
  };
  char buf[160];
  std::snprintf(buf, sizeof buf, "frames %zu, fps %.1f, frame ms median %.3f p99 %.3f", s.size(),
                wallSeconds > 0 ? static_cast<double>(s.size()) / wallSeconds : 0.0, at(0.5), at(0.99));
  return buf;
}

}  // namespace kg::host
