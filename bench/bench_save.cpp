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
#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/Prefs.h"
#include "platform/PrefsStore.h"
#include "platform/Services.h"
#include "platform/TweenManager.h"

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
  kg::Prefs::Bind(store.get());
  kg::Services::Reset();
  {
    kg::Engine engine;
    kg::TweenManager tweens(engine);
    kg::EventSystem events(engine);
    content::RunStartupHook();
    content::RegisterScenes(engine);
    engine.LoadSceneNow(1);
    for (int i = 0; i < 3; ++i) engine.Frame(1.0 / 60);  // the HUD loads the progress
    store->Commit();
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
  kg::Services::Reset();
  kg::Prefs::Bind(nullptr);
}
BENCHMARK(BM_Save_SaveDataCommitted)->Unit(benchmark::kMicrosecond);

}  // namespace
