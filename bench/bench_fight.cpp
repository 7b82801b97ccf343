// A match of the real game scene under way: one frame mid-fight (median and p99) and heap
// allocations per fight frame. Both fighters are released and trade blows; the player taps
// twice a second, and their health is topped up between frames so the fight never ends. The
// brand-new player's match and a returning player's (bench/Players.h), argument 0 and 1.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "Percentile.h"
#include "Players.h"
#include "support/AllocationCounter.h"
#include "support/HeadlessGame.h"

namespace {

using kg::test::AllocationCounter;
using kg::test::HeadlessGame;

std::unique_ptr<HeadlessGame> FightOf(benchmark::State& state) {
  auto game = state.range(0) == 0
                  ? std::make_unique<HeadlessGame>()
                  : std::make_unique<HeadlessGame>(bench::SeedStore(bench::Player::Returning), 6);
  game->StartMatch();
  return game;
}

void BM_FightFrame(benchmark::State& state) {
  const auto game = FightOf(state);
  HeadlessGame& fight = *game;
  std::vector<double> micros;
  micros.reserve(1 << 16);
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    fight.FightFrame();
    const auto t1 = std::chrono::steady_clock::now();
    micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
  }
  if (!fight.Fighting()) state.SkipWithError("the match ended during the benchmark");
  state.counters["median_us"] = bench::Percentile(micros, 0.5);
  state.counters["p99_us"] = bench::Percentile(micros, 0.99);
}
BENCHMARK(BM_FightFrame)->ArgName("returning")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Heap allocations per fight frame once the match is steady: 20 s of blows first, so that every
// hit effect, sound and reaction has been used (and the effects switched off) before.
void BM_FightFrameAllocations(benchmark::State& state) {
  if (!AllocationCounter::Counts()) {
    state.SkipWithError("allocations are counted only in a glibc build without sanitizers");
    for (auto _ : state) {
    }
    return;
  }
  const auto game = FightOf(state);
  HeadlessGame& fight = *game;
  for (int i = 0; i < 60 * 20; ++i) fight.FightFrame();
  long long frames = 0;
  const long long before = AllocationCounter::Count();
  for (auto _ : state) {
    fight.FightFrame();
    ++frames;
  }
  if (!fight.Fighting()) state.SkipWithError("the match ended during the benchmark");
  state.counters["allocs_per_frame"] =
      frames
          ? static_cast<double>(AllocationCounter::Count() - before) / static_cast<double>(frames)
          : 0;
}
BENCHMARK(BM_FightFrameAllocations)
    ->ArgName("returning")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(6000);

}  // namespace
