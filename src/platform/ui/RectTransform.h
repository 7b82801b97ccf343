#pragma once
// Size of an interface element in canvas units. Its position is the object's local position:
// the element's centre relative to its parent's centre (canvas units, y up), as laid out for a
// 9:16 screen. On a taller or wider canvas the anchor keeps the element's place: against its
// parent's top or bottom edge, in its middle, or stretched with it (full-screen layers,
// dimmers); `stretchWidth` widens full-width bands with a wider parent.
#include "platform/base/FieldVisitor.h"
#include "platform/base/Math.h"
#include "platform/scene/Component.h"

namespace kg {

enum class Anchor { Middle, Top, Bottom, Stretch };

class RectTransform : public Component {
  KG_COMPONENT(RectTransform)
 public:
  RectTransform() = default;
  explicit RectTransform(Vector2 size) : sizeDelta(size) {}
  Vector2 sizeDelta{100, 100};
  Anchor anchor = Anchor::Middle;
  bool stretchWidth = false;
  // What the parent had over its 9:16 size when this element was last laid out (LayOut moves
  // and sizes it by the change since).
  Vector2 laidOutFor{0, 0};
  // What the element has over its 9:16 size, which its children follow.
  Vector2 growth() const {
    return {stretchWidth ? laidOutFor.x : 0, anchor == Anchor::Stretch ? laidOutFor.y : 0};
  }
  void Inspect(FieldVisitor& v) override { v.Field("sizeDelta", sizeDelta); }
};

// Anchors the element (an object with a RectTransform) and places it at once for its parent's
// present size. Returns the object.
GameObject* SetAnchor(GameObject* element, Anchor anchor, bool stretchWidth = false);
// Lays out `root` and everything below it, shown or not, for the canvas as Screen has it now:
// only what changed since the last layout moves. A root canvas (or an object without a parent)
// grows with the screen.
void LayOut(GameObject* root);

}  // namespace kg
