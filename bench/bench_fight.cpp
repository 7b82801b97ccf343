// A match of the real game scene under way: one frame mid-fight (median and p99) and heap
// allocations per fight frame. Both fighters are released and trade blows; the player taps
// twice a second, and their health is topped up between frames so the fight never ends.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <vector>

#include "HeapCounter.h"
#include "fight/ClientFightController.h"
#include "fight/FightSceneController.h"
#include "fight/OpponentFightController.h"
#include "gym/GameUIManager.h"
#include "host/CommandLine.h"
#include "host/GameSession.h"
#include "platform/Engine.h"

namespace {

constexpr double kFrame = 1.0 / 60;

// A headless session with a match under way, in a data directory of its own.
class MidFight {
 public:
  MidFight()
      : dir_(std::filesystem::temp_directory_path() /
             ("kg-bench-fight-" + std::to_string(std::random_device{}()))) {
    kg::host::Options o;
    o.headless = true;
    o.dataDir = dir_.string();
    session_.emplace(o);
    session_->Boot();
    Run(6);  // past the loading scene and the HUD's pop-in
    GameUIManager::Instance->ShowMatchPanel();
    FightSceneController::instance->ShowTournamentCanvas();
    Run(10);  // the arena (5 s), the countdown, the bell and both releases (9.5 s)
  }
  ~MidFight() {
    session_->Quit();
    session_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  // One frame of the fight, as the player sees it.
  void Frame() {
    if (++frames_ % 30 == 0) ClientFightController::instance->attackTap();
    session_->Frame(kFrame);
    for (PlayerFightController* f :
         {static_cast<PlayerFightController*>(ClientFightController::instance),
          static_cast<PlayerFightController*>(OpponentFightController::instance)})
      f->healthPoint = f->baseHP;
  }
  // True while neither fighter is down: a benchmark that ends the match measures no fight.
  bool fighting() const {
    return !ClientFightController::instance->knockedOut() &&
           !OpponentFightController::instance->knockedOut();
  }

 private:
  void Run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) session_->Frame(kFrame);
  }
  std::filesystem::path dir_;
  std::optional<kg::host::GameSession> session_;
  long long frames_ = 0;
};

double Percentile(std::vector<double>& v, double q) {
  if (v.empty()) return 0;
  const size_t i = std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())));
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(i), v.end());
  return v[i];
}

void BM_FightFrame(benchmark::State& state) {
  MidFight fight;
  std::vector<double> micros;
  micros.reserve(1 << 16);
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    fight.Frame();
    const auto t1 = std::chrono::steady_clock::now();
    micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
  }
  if (!fight.fighting()) state.SkipWithError("the match ended during the benchmark");
  state.counters["median_us"] = Percentile(micros, 0.5);
  state.counters["p99_us"] = Percentile(micros, 0.99);
}
BENCHMARK(BM_FightFrame)->Unit(benchmark::kMicrosecond);

// Heap allocations per fight frame once the match is steady: 20 s of blows first, so that every
// hit effect, sound and reaction has been used (and the effects switched off) before.
void BM_FightFrameAllocations(benchmark::State& state) {
  if (!bench::HeapCounter::Counts()) {
    state.SkipWithError("allocations are counted only in a glibc build without sanitizers");
    for (auto _ : state) {
    }
    return;
  }
  MidFight fight;
  for (int i = 0; i < 60 * 20; ++i) fight.Frame();
  long long frames = 0;
  const long long before = bench::HeapCounter::Count();
  for (auto _ : state) {
    fight.Frame();
    ++frames;
  }
  if (!fight.fighting()) state.SkipWithError("the match ended during the benchmark");
  state.counters["allocs_per_frame"] =
      frames
          ? static_cast<double>(bench::HeapCounter::Count() - before) / static_cast<double>(frames)
          : 0;
}
BENCHMARK(BM_FightFrameAllocations)->Unit(benchmark::kMicrosecond)->Iterations(6000);

}  // namespace
