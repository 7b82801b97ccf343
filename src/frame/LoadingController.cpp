/*
 * Waits in a coroutine, then requests the scene without tracking the load's completion.
 */
#include "frame/LoadingController.h"

#include "platform/scene/Engine.h"

void LoadingController::Start() {
  StartCoroutine(delayLoadScene());
}

kg::Routine LoadingController::delayLoadScene() {
  co_await kg::seconds(2);
  kg::Engine::Current().LoadSceneAsync(1);
}
