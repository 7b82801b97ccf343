#include "frame/DontDestroy.h"

#include <typeinfo>

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

void DontDestroy::Awake() {
  kg::Engine& engine = kg::Engine::Current();
  engine.DontDestroyOnLoad(gameObject());
  // The exact type, not a cast: a subclass is a marker of its own kind. Only awoken carriers
  // count, so the first one of a scene keeps its object and the ones after it remove theirs.
  const std::type_info& mine = typeid(*this);
  int alive = 0;
  engine.ForEachComponent([&](kg::Component* c) {
    const kg::Component& other = *c;
    if (typeid(other) != mine) return;
    if (!c->awoken() || c->destroyPending() || !c->gameObject()->activeInHierarchy()) return;
    if (c->gameObject()->destroyPending()) return;
    ++alive;
  });
  if (alive > 1) engine.Destroy(gameObject());
}
