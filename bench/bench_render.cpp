// Drawing what a player sees, as the window host does it with SDL's software renderer on a
// surface of the window's format and size (1080 x 1920 on a portrait display, or fitted to a
// desktop one): one whole frame (game frame and drawing) in the gym and in the middle of a
// fight, median and p99, for a fresh and a returning player; the time from start to the first
// drawn frame; and the resident memory after ten minutes of play.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "Percentile.h"
#include "Players.h"
#include "SoftwareTarget.h"
#include "fight/FightSceneController.h"
#include "gym/GameUIManager.h"
#include "host/CommandLine.h"
#include "host/GameSession.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/store/Prefs.h"
#include "support/HeadlessGame.h"

namespace {

constexpr double kFrame = 1.0 / 60;

std::filesystem::path FreshDir(const char* what) {
  return std::filesystem::temp_directory_path() /
         (std::string("kg-bench-") + what + "-" + std::to_string(std::random_device{}()));
}

// A player in the gym after the HUD's pop-in.
class Play : public kg::test::HeadlessGame {
 public:
  explicit Play(bench::Player player = bench::Player::Fresh)
      : HeadlessGame(bench::SeedStore(player), 6) {}
  void Frame(bool tap = false) {
    if (tap) {
      kg::Input::SetPointer({621, 1000});
      kg::Input::PressPointer();
    }
    HeadlessGame::Frame();
    if (tap) kg::Input::ReleasePointer();
  }
  void Seconds(double s) {
    for (int i = 0; i < static_cast<int>(s / kFrame); ++i) Frame();
  }
  void StartFight() {
    GameUIManager::Instance->ShowMatchPanel();
    Seconds(0.5);
    FightSceneController::instance->ShowTournamentCanvas();
    Seconds(6);  // the arena shows at 5 s, the fighters are released soon after
  }
};

// Arguments: the player (0 fresh, 1 returning), the window (0 portrait display, 1 desktop).
bench::Player PlayerOf(const benchmark::State& state) {
  return static_cast<bench::Player>(state.range(0));
}
SDL_Point WindowOf(benchmark::State& state) {
  const SDL_Point size = state.range(1) == 0 ? bench::kPortraitWindow : bench::DesktopWindow();
  state.SetLabel(std::string(bench::NameOf(PlayerOf(state))) + " " + std::to_string(size.x) + "x" +
                 std::to_string(size.y));
  return size;
}
void Windows(benchmark::internal::Benchmark* b) {
  b->ArgNames({"returning", "desktop"});
  for (int player : {1, 0})
    for (int window : {0, 1}) b->Args({player, window});
}

void Report(benchmark::State& state, std::vector<double>& micros) {
  state.counters["median_us"] = bench::Percentile(micros, 0.5);
  state.counters["p99_us"] = bench::Percentile(micros, 0.99);
}

template <class F>
double Micros(F&& f) {
  const auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
}

void BM_WindowFrameGym(benchmark::State& state) {
  Play play(PlayerOf(state));
  bench::SoftwareTarget target(WindowOf(state));
  std::vector<double> micros;
  long n = 0;
  for (auto _ : state) {
    // A tap every half second, as a player working out does.
    micros.push_back(Micros([&] {
      play.Frame(++n % 30 == 0);
      target.Draw(play.session().engine());
    }));
  }
  Report(state, micros);
}
BENCHMARK(BM_WindowFrameGym)->Apply(Windows)->Unit(benchmark::kMicrosecond);

void BM_WindowFrameFight(benchmark::State& state) {
  Play play(PlayerOf(state));
  play.StartFight();
  bench::SoftwareTarget target(WindowOf(state));
  std::vector<double> micros;
  long n = 0;
  for (auto _ : state) {
    micros.push_back(Micros([&] {
      play.Frame(++n % 15 == 0);
      target.Draw(play.session().engine());
    }));
  }
  Report(state, micros);
}
BENCHMARK(BM_WindowFrameFight)->Apply(Windows)->Unit(benchmark::kMicrosecond);

// A whole fight, bell to the result screen, as one run: the camera's zooms and shakes take the
// figures across their picture size steps, which a few hundred frames of the fight's middle
// never do. The bout (while the player can tap) is reported apart from the knock-out and the
// result screen that follow; frames past the 4 ms goal are counted, so a frame that stalls on
// new pictures shows.
void BM_WindowFrameLongFight(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    Play play(PlayerOf(state));
    play.StartFight();
    bench::SoftwareTarget target(WindowOf(state));
    state.ResumeTiming();
    std::vector<double> all, bout;
    all.reserve(2400), bout.reserve(2400);
    for (long n = 0; n < 2400; ++n) {
      const bool inBout = FightSceneController::instance->canTapNow();
      all.push_back(Micros([&] {
        play.Frame(n % 15 == 0);
        target.Draw(play.session().engine());
      }));
      if (inBout) bout.push_back(all.back());
    }
    auto over = [](const std::vector<double>& us) {
      return static_cast<double>(
          std::count_if(us.begin(), us.end(), [](double u) { return u > 4000; }));
    };
    state.counters["bout_frames"] = static_cast<double>(bout.size());
    state.counters["bout_over_4ms"] = over(bout);
    if (!bout.empty()) {
      state.counters["bout_p99_us"] = bench::Percentile(bout, 0.99);
      state.counters["bout_max_us"] = *std::max_element(bout.begin(), bout.end());
    }
    state.counters["over_4ms"] = over(all);
    state.counters["max_us"] = *std::max_element(all.begin(), all.end());
    Report(state, all);
  }
}
BENCHMARK(BM_WindowFrameLongFight)
    ->ArgNames({"returning", "desktop"})
    ->Args({1, 0})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

void BM_DrawOnlyGym(benchmark::State& state) {
  Play play(PlayerOf(state));
  bench::SoftwareTarget target(WindowOf(state));
  std::vector<double> micros;
  for (auto _ : state) micros.push_back(Micros([&] { target.Draw(play.session().engine()); }));
  Report(state, micros);
}
BENCHMARK(BM_DrawOnlyGym)->Apply(Windows)->Unit(benchmark::kMicrosecond);

// From nothing to the loading screen on the target: store, engine, scenes, fonts, first frame.
void BM_StartToFirstDrawnFrame(benchmark::State& state) {
  for (auto _ : state) {
    const auto dir = FreshDir("start");
    {
      kg::host::Options o;
      o.headless = true;
      o.dataDir = dir.string();
      kg::host::GameSession session(o);
      session.Boot();
      session.Frame(kFrame);
      bench::SoftwareTarget target;
      target.Draw(session.engine());
      state.PauseTiming();
      session.Quit();
    }
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartToFirstDrawnFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

double ResidentMegabytes() {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

// Ten minutes at 60 frames a second, drawn every frame: workouts, a fight every two minutes.
void BM_ResidentAfterTenMinutes(benchmark::State& state) {
  for (auto _ : state) {
    Play play;
    bench::SoftwareTarget target;
    std::vector<double> micros;
    micros.reserve(36000);
    for (long i = 0; i < 36000; ++i) {
      if (i % 7200 == 3600) play.StartFight();
      micros.push_back(Micros([&] {
        play.Frame(i % 20 == 0);
        target.Draw(play.session().engine());
      }));
    }
    Report(state, micros);
    state.counters["resident_MB"] = ResidentMegabytes();
  }
}
BENCHMARK(BM_ResidentAfterTenMinutes)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
