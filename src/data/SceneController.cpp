/*
 * Keeps the names of the open scene and of the scenes stacked on it, and passes load and unload
 * requests to the engine. Opening checks the name against the engine's registered scenes before
 * the lists change. The names are static state, so a reset is registered with the runtime to clear
 * them between runs.
 */
#include "data/SceneController.h"

#include "platform/base/Algorithm.h"

#include "data/DataController.h"
#include "platform/base/Log.h"
#include "platform/run/Runtime.h"
#include "platform/scene/Engine.h"

namespace {

// The variable exists only so that its initialiser registers the reset; nothing reads it.
[[maybe_unused]] const bool kResetRegistered =
    kg::Runtime::RegisterReset(&SceneController::ResetForNewRun);

int RegisteredIndex(const std::string& sceneName, const char* operation) {
  const int index = kg::Engine::Current().BuildIndexOf(sceneName);
  if (index < 0)
    kg::Log::Error(std::string("SceneController.") + operation + ": no scene named '" + sceneName +
                   "' is registered (register it with the engine, or fix the name)");
  return index;
}

}  // namespace

void SceneController::OnBeforeSceneLoad() {
  // The table readers must exist before any component of the game scene first runs.
  DataController::LoadData();
  kg::Engine::Current().AddSceneLoadedCallback(&SceneController::OnSceneLoaded);
}

void SceneController::OnSceneLoaded(kg::Scene&, kg::LoadSceneMode) {}

void SceneController::OpenScene(const std::string& sceneName) {
  if (sceneName == CurrentScene) return;
  const int index = RegisteredIndex(sceneName, "OpenScene");
  if (index < 0) return;
  CurrentScene = sceneName;
  ListCurrentSubScene.clear();
  kg::Engine::Current().LoadScene(index);
}

void SceneController::OpenSubScene(const std::string& sceneName) {
  // A name is listed at most once, which is why CloseSubScene has to erase only one entry.
  if (std::ranges::find(ListCurrentSubScene, sceneName) != ListCurrentSubScene.end()) return;
  if (RegisteredIndex(sceneName, "OpenSubScene") < 0) return;
  ListCurrentSubScene.push_back(sceneName);
  kg::Engine::Current().LoadSceneAdditive(sceneName);
}

void SceneController::CloseSubScene(const std::string& sceneName) {
  const auto it = std::ranges::find(ListCurrentSubScene, sceneName);
  // A scene that was not opened through OpenSubScene is not in the list and is left loaded.
  if (it == ListCurrentSubScene.end()) return;
  ListCurrentSubScene.erase(it);
  kg::Engine::Current().UnloadSceneAsync(sceneName);
}

void SceneController::ResetForNewRun() {
  CurrentScene = std::string(AllSceneName::Test);
  ListCurrentSubScene.clear();
}
