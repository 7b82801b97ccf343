// Whole window frames (game frame and drawing, the window's software path at 1080 x 1920) at the
// moments with the most particles: the gym with the flying bonus out and a level-up
// celebration every two seconds, the fight with the rage aura burning, and a champion's result
// with its fireworks. Median and p99 per frame, as BM_WindowFrame* in bench_render.cpp.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "Percentile.h"
#include "SoftwareTarget.h"
#include "fight/FightSceneController.h"
#include "gym/GameUIManager.h"
#include "gym/PlayerController.h"
#include "host/CommandLine.h"
#include "host/GameSession.h"
#include "platform/scene/Engine.h"
#include "platform/store/Prefs.h"
#include "support/HeadlessGame.h"

namespace {

// A returning player past the tutorial, 3.5 s into the gym: the bonus flies its first path.
class Play : public kg::test::HeadlessGame {
 public:
  Play()
      : HeadlessGame(
            [] {
              kg::Prefs::SetInt("justNew", 1);
              kg::Prefs::SetInt("tutorialStep", 99);
            },
            3.5) {}
  void Seconds(double s) { Run(s); }
};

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
  state.counters["median_us"] = bench::Percentile(micros, 0.5);
  state.counters["p99_us"] = bench::Percentile(micros, 0.99);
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
