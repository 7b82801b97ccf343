// Whole window frames (game frame and drawing, SDL's software renderer at 621 x 1104) at the
// moments with the most particles: the gym with the flying bonus out and a level-up
// celebration every two seconds, the fight with the rage aura burning, and a champion's result
// with its fireworks. Median and p99 per frame, as BM_WindowFrame* in bench_render.cpp.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "SoftwareTarget.h"
#include "fight/FightSceneController.h"
#include "gym/GameUIManager.h"
#include "gym/PlayerController.h"
#include "host/CommandLine.h"
#include "host/GameSession.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"

namespace {

constexpr double kFrame = 1.0 / 60;

class Play {
 public:
  Play()
      : dir_(std::filesystem::temp_directory_path() /
             ("kg-bench-effects-" + std::to_string(std::random_device{}()))) {
    kg::host::Options o;
    o.headless = true;
    o.dataDir = dir_.string();
    session_.emplace(o);
    kg::Prefs::SetInt("justNew", 1);
    kg::Prefs::SetInt("tutorialStep", 99);
    session_->Boot();
    Seconds(3.5);  // the bonus flies its first path from the gym's start
  }
  ~Play() {
    session_->Quit();
    session_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  void Frame() { session_->Frame(kFrame); }
  void Seconds(double s) {
    for (int i = 0; i < static_cast<int>(s / kFrame); ++i) Frame();
  }
  kg::host::GameSession& session() { return *session_; }

 private:
  std::filesystem::path dir_;
  std::optional<kg::host::GameSession> session_;
};

double Percentile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())))];
}

template <class Step>
void Measure(benchmark::State& state, Play& play, Step&& step) {
  bench::SoftwareTarget target;
  std::vector<double> micros;
  long n = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    step(++n);
    play.Frame();
    target.Draw(play.session().engine());
    micros.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
  }
  state.counters["median_us"] = Percentile(micros, 0.5);
  state.counters["p99_us"] = Percentile(micros, 0.99);
}

void BM_EffectsGymCelebration(benchmark::State& state) {
  Play play;
  Measure(state, play, [](long n) {
    if (n % 120 == 1) PlayerController::Instance->createLevelUpEffect();
  });
}
BENCHMARK(BM_EffectsGymCelebration)->Unit(benchmark::kMicrosecond);

void BM_EffectsFightRage(benchmark::State& state) {
  Play play;
  GameUIManager::Instance->ShowMatchPanel();
  play.Seconds(0.5);
  FightSceneController::instance->ShowTournamentCanvas();
  play.Seconds(6);
  // The full burst keeps the aura and the button's flames lit for 3 s; pressed again before.
  Measure(state, play, [](long n) {
    if (n % 150 == 1) FightSceneController::instance->tapBtn();
    if (n % 10 == 1) FightSceneController::instance->tapBtnInteraction();
  });
}
BENCHMARK(BM_EffectsFightRage)->Unit(benchmark::kMicrosecond);

void BM_EffectsChampionFireworks(benchmark::State& state) {
  Play play;
  FightSceneController::instance->showResultScreen(true, true);
  play.Seconds(2);  // the sky fills with bursts
  Measure(state, play, [](long) {});
}
BENCHMARK(BM_EffectsChampionFireworks)->Unit(benchmark::kMicrosecond);

}  // namespace
