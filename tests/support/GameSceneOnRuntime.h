#pragma once
// The game scene of src/content/ (build index 1) on a bare runtime, for tests of the scene's own
// wiring that need no session or store: the start-up hook run as the game runs it, the scenes
// registered, the game scene loaded and its first frame run.
#include "content/Scenes.h"
#include "platform/run/Runtime.h"
#include "platform/scene/Engine.h"

namespace kg::test {

inline Engine& OpenGameSceneOn(Runtime& runtime) {
  Engine& engine = runtime.engine();
  ::content::RunStartupHook();
  ::content::RegisterScenes(engine);
  engine.LoadSceneNow(1);
  runtime.Frame(1.0 / 60);
  return engine;
}

}  // namespace kg::test
