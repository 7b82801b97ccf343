// One save of the progress as the game makes it: DataManager::SaveData on the real game scene
// (every key from the HUD and the three panels), then the commit the frame's end makes, on a
// store file in WAL mode. The money changes every round so each commit writes.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "content/Scenes.h"
#include "gym/DataManager.h"
#include "gym/GameUIManager.h"
#include "platform/run/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/store/PrefsStore.h"

namespace {

struct BenchDir {
  BenchDir() {
    path = std::filesystem::temp_directory_path() / ("kg-bench-save-" + std::to_string(::getpid()));
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~BenchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::filesystem::path path;
};

void BM_Save_SaveDataCommitted(benchmark::State& state) {
  const BenchDir dir;
  auto store = kg::PrefsStore::Open(dir.path, nullptr);
  {
    kg::Runtime runtime(*store);
    content::RunStartupHook();
    content::RegisterScenes(runtime.engine());
    runtime.engine().LoadSceneNow(1);
    // The HUD loads the progress; each frame's end commits what it wrote.
    for (int i = 0; i < 3; ++i) runtime.Frame(1.0 / 60);
    DataManager* data = DataManager::Instance;
    GameUIManager* hud = GameUIManager::Instance;
    if (!data || !DataManager::CanSave()) {
      state.SkipWithError("the game scene has no DataManager, or its HUD did not load");
    } else {
      double money = 1e9;
      for (auto _ : state) {
        hud->energyCurrent = (money += 1.25);
        data->SaveData();
        store->Commit();
      }
    }
  }
}
BENCHMARK(BM_Save_SaveDataCommitted)->Unit(benchmark::kMicrosecond);

}  // namespace
