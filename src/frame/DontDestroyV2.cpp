/*
 * Awake hands the engine the whole object, so its other components persist too.
 */
#include "frame/DontDestroyV2.h"

#include "platform/scene/Engine.h"

void DontDestroyV2::Awake() {
  kg::Engine::Current().DontDestroyOnLoad(gameObject());
}
