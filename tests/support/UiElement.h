#pragma once
// An interface element for tests that build a canvas by hand: an object under `parent` at
// `pos` (its local position) with a rect of `size`.
#include <string>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/RectTransform.h"

namespace kg::test {

inline GameObject* Element(Scene& s, const std::string& name, GameObject* parent, Vector2 pos,
                           Vector2 size) {
  GameObject* o = s.CreateObject(name, parent);
  o->transform().SetLocalPosition({pos.x, pos.y, 0});
  o->AddComponent<RectTransform>(size);
  return o;
}

}  // namespace kg::test
