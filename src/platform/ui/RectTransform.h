#pragma once
// Size of an interface element in canvas units. Its position is the object's local position:
// the element's centre relative to its parent's centre (canvas units, y up).
#include "platform/base/FieldVisitor.h"
#include "platform/base/Math.h"
#include "platform/scene/Component.h"

namespace kg {

class RectTransform : public Component {
  KG_COMPONENT(RectTransform)
 public:
  RectTransform() = default;
  explicit RectTransform(Vector2 size) : sizeDelta(size) {}
  Vector2 sizeDelta{100, 100};
  void Inspect(FieldVisitor& v) override { v.Field("sizeDelta", sizeDelta); }
};

}  // namespace kg
