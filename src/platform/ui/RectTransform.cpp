#include "platform/ui/RectTransform.h"

#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"

namespace kg {

namespace {

// What the object's children follow: a parentless object (a root canvas, which covers the whole
// screen) grows with the screen it was laid out for, an element as its anchor says, and a plain
// object not at all.
Vector2 GrowthOf(const GameObject* o) {
  const auto* rt = o->GetComponent<RectTransform>();
  if (!o->parent()) return rt ? rt->laidOutFor : Screen::growth();
  return rt ? rt->growth() : Vector2{0, 0};
}

Vector2 GrowthAbove(const GameObject* element) {
  return element->parent() ? GrowthOf(element->parent()) : Screen::growth();
}

void Place(GameObject* o, Vector2 parentGrowth) {
  if (auto* rt = o->GetComponent<RectTransform>()) {
    const Vector2 d{parentGrowth.x - rt->laidOutFor.x, parentGrowth.y - rt->laidOutFor.y};
    if (d.x != 0 || d.y != 0) {
      // Local units are the parent's units, so a scaled parent moves its children alike.
      Vector3 p = o->transform().localPosition();
      if (rt->anchor == Anchor::Top) p.y += d.y / 2;
      if (rt->anchor == Anchor::Bottom) p.y -= d.y / 2;
      if (rt->anchor == Anchor::Stretch) rt->sizeDelta.y += d.y;
      if (rt->stretchWidth) rt->sizeDelta.x += d.x;
      o->transform().SetLocalPosition(p);
      rt->laidOutFor = parentGrowth;
    }
  }
  const Vector2 below = GrowthOf(o);
  for (GameObject* child : o->children()) Place(child, below);
}

}  // namespace

GameObject* SetAnchor(GameObject* element, Anchor anchor, bool stretchWidth) {
  auto* rt = element->GetComponent<RectTransform>();
  if (!rt) return element;
  // Undone first for the old anchor, so the element is as it was for a 9:16 parent, then placed
  // again under the new one.
  Place(element, {0, 0});
  rt->anchor = anchor;
  rt->stretchWidth = stretchWidth;
  Place(element, GrowthAbove(element));
  return element;
}

void LayOut(GameObject* root) {
  Place(root, GrowthAbove(root));
}

}  // namespace kg
