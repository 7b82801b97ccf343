// One frame of the real game scene, as players get it from src/content/.
#include <benchmark/benchmark.h>

#include "host/CommandLine.h"
#include "host/GameSession.h"
#include "platform/store/PrefsStore.h"

#include <filesystem>
#include <random>

namespace {

void BM_GameSceneFrame(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() /
                   ("kg-bench-frame-" + std::to_string(std::random_device{}()));
  {
    kg::host::Options o;
    o.headless = true;
    o.dataDir = dir.string();
    kg::host::GameSession session(o);
    session.Boot();
    // Past the loading scene and the first seconds of the game scene.
    for (int i = 0; i < 60 * 4; ++i) session.Frame(1.0 / 60);
    for (auto _ : state) session.Frame(1.0 / 60);
    session.Quit();
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_GameSceneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
