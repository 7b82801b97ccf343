#include "platform/ui/RectTransform.h"

#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"

namespace kg {

Growth ScreenGrowth() {
  const Vector2 g = Screen::growth();
  return {g.x, g.y, Screen::safeTop(), Screen::safeBottom()};
}

namespace {

// What the object's children follow: a parentless object (a root canvas, which covers the whole
// screen) grows with the screen it was laid out for, an element as its anchor says, and a plain
// object not at all.
Growth GrowthOf(const GameObject* o) {
  const auto* rt = o->GetComponent<RectTransform>();
  if (!o->parent()) return rt ? rt->laidOutFor : ScreenGrowth();
  return rt ? rt->growth() : Growth{};
}

Growth GrowthAbove(const GameObject* element) {
  return element->parent() ? GrowthOf(element->parent()) : ScreenGrowth();
}

void Place(GameObject* o, const Growth& parent) {
  if (auto* rt = o->GetComponent<RectTransform>(); rt && !(rt->laidOutFor == parent)) {
    const Growth& was = rt->laidOutFor;
    const float dy = parent.y - was.y;
    // Local units are the parent's units, so a scaled parent moves its children alike.
    Vector3 p = o->transform().localPosition();
    if (rt->anchor == Anchor::Top) p.y += dy / 2 - (parent.top - was.top);
    if (rt->anchor == Anchor::Bottom) p.y -= dy / 2 - (parent.bottom - was.bottom);
    if (rt->anchor == Anchor::Stretch) rt->sizeDelta.y += dy;
    if (rt->stretchWidth) rt->sizeDelta.x += parent.x - was.x;
    o->transform().SetLocalPosition(p);
    rt->laidOutFor = parent;
  }
  const Growth below = GrowthOf(o);
  for (GameObject* child : o->children()) Place(child, below);
}

}  // namespace

GameObject* SetAnchor(GameObject* element, Anchor anchor, bool stretchWidth) {
  auto* rt = element->GetComponent<RectTransform>();
  if (!rt) return element;
  // Undone first for the old anchor, so the element is as it was for a 9:16 parent, then placed
  // again under the new one.
  Place(element, Growth{});
  rt->anchor = anchor;
  rt->stretchWidth = stretchWidth;
  Place(element, GrowthAbove(element));
  return element;
}

void LayOut(GameObject* root) {
  Place(root, GrowthAbove(root));
}

}  // namespace kg
