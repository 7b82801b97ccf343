/*
 * Start only schedules the destroy; the engine carries out the wait.
 */
#include "frame/SelfDestroy.h"

#include "platform/scene/Engine.h"

void SelfDestroy::Start() {
  kg::Engine::Current().Destroy(gameObject(), 2);
}
