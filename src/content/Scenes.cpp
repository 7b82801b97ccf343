#include "content/Scenes.h"

#include "content/GameScene.h"
#include "content/LoadingScene.h"
#include "data/SceneController.h"
#include "platform/scene/Engine.h"

namespace content {

void RegisterScenes(kg::Engine& engine) {
  engine.RegisterScene(0, "Loading", BuildLoadingScene);
  engine.RegisterScene(1, "Game", BuildGameScene);
}

void RunStartupHook() {
  SceneController::OnBeforeSceneLoad();
}

}  // namespace content
