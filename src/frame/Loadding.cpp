#include "frame/Loadding.h"

#include "platform/scene/Engine.h"

void Loadding::Start() {
  StartCoroutine(load());
}

kg::Routine Loadding::load() {
  co_await kg::seconds(2.5);
  async = kg::Engine::Current().LoadSceneAsync(1);
  co_await kg::seconds(0.5);
  // No time-out: a load that never finishes keeps the loading scene on screen.
  while (!async->isDone) co_await kg::nextFrame();
}
