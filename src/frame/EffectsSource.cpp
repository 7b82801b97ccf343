#include "frame/EffectsSource.h"

#include "platform/audio/AudioSource.h"
#include "platform/base/FieldVisitor.h"
#include "platform/scene/GameObject.h"

void EffectsSource::Awake() {
  DontDestroy::Awake();
  // A second carrier has just asked for its own removal: the first one stays the instance.
  if (gameObject()->destroyPending()) return;
  instanceSlot.Register(this);
}

void EffectsSource::OnDestroy() {
  instanceSlot.Release();
}

void EffectsSource::Inspect(kg::FieldVisitor& v) {
  v.Field("source", source);
}
