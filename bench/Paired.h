#pragma once
// Two pieces of work timed in turn within every iteration, for a ratio that holds on a shared
// machine whose load changes from minute to minute.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace bench {

inline double Median(std::vector<double>& v) {
  if (v.empty()) return 0;
  const auto mid = v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2);
  std::nth_element(v.begin(), mid, v.end());
  return *mid;
}

// Our step and the reference's, one after the other in every iteration, on objects of their own:
// a slowdown of the shared machine then falls on both alike, so their ratio holds where the
// separate benchmarks' times drift apart from run to run. Which side goes first alternates, so
// neither always finds the caches as the other left them. Counters: each side's median per
// frame, and the ratio of the two medians.
template <class Ours, class Reference>
inline void Paired(benchmark::State& state, Ours ours, Reference reference) {
  std::vector<double> oursMicros, referenceMicros;
  auto timed = [](auto& step, std::vector<double>& into) {
    const auto t0 = std::chrono::steady_clock::now();
    step();
    const auto t1 = std::chrono::steady_clock::now();
    into.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
  };
  bool oursFirst = true;
  for (auto _ : state) {
    if (oursFirst) {
      timed(ours, oursMicros);
      timed(reference, referenceMicros);
    } else {
      timed(reference, referenceMicros);
      timed(ours, oursMicros);
    }
    oursFirst = !oursFirst;
  }
  const double o = Median(oursMicros), r = Median(referenceMicros);
  state.counters["ours_us"] = o;
  state.counters["reference_us"] = r;
  state.counters["ratio"] = r > 0 ? o / r : 0;
}

}  // namespace bench
