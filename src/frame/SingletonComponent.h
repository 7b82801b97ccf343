#pragma once
// Base of scene components reached through a per-type static. `Instance()` finds the first
// active component of type T in the open scenes when none is stored (or the stored one's object
// was destroyed), and never creates one. Destroying any T clears the stored instance, even one
// that was not the stored one; the next access searches again.
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

template <class T>
class SingletonComponent : public kg::Component {
 public:
  static T* Instance() {
    // A pointer kept from an earlier engine (tests make one per case) is stale, not absent.
    if (generation != kg::Engine::Generation()) instance = nullptr;
    generation = kg::Engine::Generation();
    if (!instance || !instance->gameObject() || instance->gameObject()->destroyPending() ||
        instance->destroyPending())
      instance =
          kg::Engine::CurrentOrNull() ? kg::Engine::Current().FindObjectOfType<T>() : nullptr;
    return instance;
  }
  void OnDestroy() override { instance = nullptr; }

 protected:
  static inline T* instance = nullptr;

 private:
  static inline uint64_t generation = 0;
};
