#pragma once

#include <string>
#include <vector>

#include "frame/AllSceneName.h"
#include "platform/scene/Scene.h"

// Scene switching by name. The game's own reloads go by build index through the engine and never
// pass here, so CurrentScene keeps "Test" during play.
class SceneController {
 public:
  SceneController() = delete;

  // The scene last opened through OpenScene.
  static inline std::string CurrentScene{AllSceneName::Test};
  // Scenes opened on top of CurrentScene through OpenSubScene, in opening order.
  static inline std::vector<std::string> ListCurrentSubScene;

  // The platform runs this once per process, before the first scene loads; an Engine must exist.
  static void OnBeforeSceneLoad();

  // Names compare ordinally. A name no scene is registered under logs an error and changes
  // nothing (the load could only fail later, after the open scenes were gone).
  static void OpenScene(const std::string& sceneName);
  static void OpenSubScene(const std::string& sceneName);
  static void CloseSubScene(const std::string& sceneName);

  // Back to the state of a fresh process; every run (a test, a host) starts here.
  static void ResetForNewRun();

 private:
  static void OnSceneLoaded(kg::Scene& scene, kg::LoadSceneMode mode);
};
