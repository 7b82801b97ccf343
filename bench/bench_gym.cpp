// The gym of the real game scene while the player only watches: one frame (median and p99),
// one whole reload of the game scene, an hour of frames, and heap allocations per steady-state
// frame; the frames for a brand-new player stopped at the intro and for a returning one far
// along (bench/Players.h), whose gym has every exercise and a full HUD.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "Percentile.h"
#include "Players.h"
#include "host/GameSession.h"
#include "platform/scene/Engine.h"
#include "support/AllocationCounter.h"
#include "support/HeadlessGame.h"

namespace {

using kg::test::AllocationCounter;
using kg::test::HeadlessGame;

// Argument 0: 0 the brand-new player, 1 the returning one.
std::unique_ptr<HeadlessGame> GymOf(benchmark::State& state) {
  if (state.range(0) == 0) return std::make_unique<HeadlessGame>();
  return std::make_unique<HeadlessGame>(bench::SeedStore(bench::Player::Returning), 6);
}

void BM_GymIdleFrame(benchmark::State& state) {
  const auto game = GymOf(state);
  HeadlessGame& gym = *game;
  std::vector<double> micros;
  micros.reserve(1 << 16);
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    gym.Frame();
    const auto t1 = std::chrono::steady_clock::now();
    micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
  }
  state.counters["median_us"] = bench::Percentile(micros, 0.5);
  state.counters["p99_us"] = bench::Percentile(micros, 0.99);
}
BENCHMARK(BM_GymIdleFrame)->ArgName("returning")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Build, tables, and Awake/Start of every component: the reload a claim or a fight triggers.
void BM_GameSceneReload(benchmark::State& state) {
  HeadlessGame gym;
  long long reloads = 0;
  const long long before = AllocationCounter::Count();
  for (auto _ : state) {
    gym.session().engine().LoadScene(1);
    gym.Frame();  // the load happens at the end of this frame
    gym.Frame();  // Start of every component of the new scene
    ++reloads;
  }
  state.counters["allocs_per_reload"] =
      reloads
          ? static_cast<double>(AllocationCounter::Count() - before) / static_cast<double>(reloads)
          : 0;
}
BENCHMARK(BM_GameSceneReload)->Unit(benchmark::kMillisecond);

// One simulated hour of a player watching the gym, as the headless host runs it: the figure
// is the wall time of 216,000 frames at 60 a second.
void BM_GymIdleHour(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto gym = GymOf(state);
    state.ResumeTiming();
    for (int i = 0; i < 60 * 3600; ++i) gym->Frame();
    state.PauseTiming();
    gym.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_GymIdleHour)
    ->ArgName("returning")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

// Heap allocations per frame once the gym is steady: 20 s of play first, so that the money's
// flights, the pops' routines, the sound log and the store's autosave have all run before.
void BM_GymIdleFrameAllocations(benchmark::State& state) {
  if (!AllocationCounter::Counts()) {
    state.SkipWithError("allocations are counted only in a glibc build without sanitizers");
    for (auto _ : state) {
    }
    return;
  }
  const auto game = GymOf(state);
  HeadlessGame& gym = *game;
  for (int i = 0; i < 60 * 20; ++i) gym.Frame();
  long long frames = 0;
  const long long before = AllocationCounter::Count();
  for (auto _ : state) {
    gym.Frame();
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      frames
          ? static_cast<double>(AllocationCounter::Count() - before) / static_cast<double>(frames)
          : 0;
}
BENCHMARK(BM_GymIdleFrameAllocations)
    ->ArgName("returning")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(6000);

}  // namespace
