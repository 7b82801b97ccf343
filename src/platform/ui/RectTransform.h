#pragma once
// Size of an interface element in canvas units. Its position is the object's local position:
// the element's centre relative to its parent's centre (canvas units, y up), as laid out for a
// 9:16 screen. On a taller or wider canvas the anchor keeps the element's place: against its
// parent's top or bottom edge (clear of the phone's notch and home bar), in its middle, or
// stretched with it (full-screen layers, dimmers); `stretchWidth` widens full-width bands with
// a wider parent.
#include "platform/base/FieldVisitor.h"
#include "platform/base/Math.h"
#include "platform/scene/Component.h"

namespace kg {

enum class Anchor { Middle, Top, Bottom, Stretch };

// What a parent has over its 9:16 layout: extra width and height, and the safe area's insets
// at its top and bottom edge that elements anchored there keep clear of, in units.
struct Growth {
  float x = 0, y = 0, top = 0, bottom = 0;
  bool operator==(const Growth&) const = default;
};
// A root canvas's: the screen as it is now.
Growth ScreenGrowth();

class RectTransform : public Component {
  KG_COMPONENT(RectTransform)
 public:
  RectTransform() = default;
  explicit RectTransform(Vector2 size) : sizeDelta(size) {}
  Vector2 sizeDelta{100, 100};
  Anchor anchor = Anchor::Middle;
  bool stretchWidth = false;
  // What the parent had over its 9:16 layout when this element was last laid out (LayOut
  // moves and sizes it by the change since).
  Growth laidOutFor;
  // What the element has over its 9:16 layout, which its children follow: a stretched element
  // spans its parent's edges, safe area included.
  Growth growth() const {
    const bool tall = anchor == Anchor::Stretch;
    return {stretchWidth ? laidOutFor.x : 0, tall ? laidOutFor.y : 0, tall ? laidOutFor.top : 0,
            tall ? laidOutFor.bottom : 0};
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
