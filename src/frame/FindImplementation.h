#pragma once
// A lower folder of the game reaches a component of a higher one only through an interface it
// declares itself (the build refuses the upward include). This finds the component that
// implements the interface, so the implementer registers nothing and clears nothing.
//
// It answers as the implementer's own static instance would: a component counts from its Awake
// until it is destroyed, on an inactive object too. Null without an engine or an implementer.
// It walks every component of the open scenes: call it on a player's action or a save, not on
// every frame.
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

template <class Interface>
Interface* FindImplementation() {
  const kg::Engine* engine = kg::Engine::CurrentOrNull();
  if (!engine) return nullptr;
  Interface* found = nullptr;
  engine->ForEachComponent([&](kg::Component* c) {
    if (found || !c->awoken() || c->destroyPending()) return;
    if (!c->gameObject() || c->gameObject()->destroyPending()) return;
    found = dynamic_cast<Interface*>(c);
  });
  return found;
}
