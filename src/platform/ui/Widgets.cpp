/*
 * Keeps the list of enabled canvases, shows widget fields to a visitor, and turns clicks and
 * scroll positions into state. A click on a button or toggle counts only while the control is
 * interactable, active and not inside a scroll view being dragged. The scroll position is not
 * stored: it is worked out from the content's local x and the two widths, and setting it moves the
 * content.
 */
#include "platform/ui/Widgets.h"

#include <algorithm>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace kg {

namespace {
std::string_view ImageTypeName(ImageType t) {
  return t == ImageType::Simple ? "Simple" : "Filled";
}
std::string_view FillMethodName(FillMethod m) {
  switch (m) {
    case FillMethod::Horizontal:
      return "Horizontal";
    case FillMethod::Vertical:
      return "Vertical";
    case FillMethod::Radial360:
      return "Radial360";
  }
  return "?";
}
// Canvases leave in OnDisable and, since an engine that is torn down frees its objects
// without OnDisable, again in the destructor.
std::vector<Canvas*>& EnabledCanvases() {
  static std::vector<Canvas*> r;
  return r;
}
}  // namespace

// The span views the live list, so enabling, disabling or destroying a canvas while walking it can
// invalidate it.
std::span<Canvas* const> Canvas::Enabled() {
  return EnabledCanvases();
}

Canvas::~Canvas() {
  std::erase(EnabledCanvases(), this);
}

void Canvas::OnEnable() {
  auto& r = EnabledCanvases();
  if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}

void Canvas::OnDisable() {
  std::erase(EnabledCanvases(), this);
}

void Image::Inspect(FieldVisitor& v) {
  v.Field("sprite", sprite);
  v.Field("color", color);
  int t = static_cast<int>(type);
  v.Enum("type", t, ImageTypeName(type));
  type = static_cast<ImageType>(t);
  int m = static_cast<int>(fillMethod);
  v.Enum("fillMethod", m, FillMethodName(fillMethod));
  fillMethod = static_cast<FillMethod>(m);
  v.Field("fillAmount", fillAmount);
  v.Field("raycastTarget", raycastTarget);
}

void Text::Inspect(FieldVisitor& v) {
  v.Field("text", text);
  v.Field("layoutText", layoutText);
  v.Field("fontSize", fontSize);
  v.Field("color", color);
  v.Field("bold", bold);
  v.Field("raycastTarget", raycastTarget);
}

void Button::OnPointerClick(PointerEventData&) {
  if (interactable && isActiveAndEnabled() && !ScrollRect::InDrag(gameObject())) onClick.Invoke();
}

void Toggle::SetIsOn(bool on) {
  if (isOn == on) return;
  // Stored before the event, so a listener that reads `isOn` sees the new value, and one that sets
  // it again causes no second report.
  isOn = on;
  onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (interactable && isActiveAndEnabled() && !ScrollRect::InDrag(gameObject())) SetIsOn(!isOn);
}

namespace {
float Width(GameObject* o) {
  auto* r = o ? o->GetComponent<RectTransform>() : nullptr;
  return r ? r->sizeDelta.x : 0;
}
}  // namespace

float ScrollRect::horizontalNormalizedPosition() const {
  const float travel = Width(content) - Width(gameObject());
  if (!content || travel <= 0) return 0;
  return (travel * 0.5f - content->transform().localPosition().x) / travel;
}

float ScrollRect::LeftEndX() const {
  return std::max(0.0f, Width(content) - Width(gameObject())) * 0.5f;
}

float ScrollRect::RightEndX() const {
  return -LeftEndX();
}

// The walk goes on past the nearest scroll view, so a drag of an outer one also blocks the click.
bool ScrollRect::InDrag(const GameObject* element) {
  for (const GameObject* o = element; o; o = o->parent())
    if (o->GetComponent<ScrollRect>())
      if (auto* drag = o->GetComponent<IScrollDrag>(); drag && drag->PressIsDrag()) return true;
  return false;
}

void ScrollRect::SetHorizontalNormalizedPosition(float p) {
  if (!content) return;
  const float travel = std::max(0.0f, Width(content) - Width(gameObject()));
  Vector3 pos = content->transform().localPosition();
  // Content that fits has travel 0 and lands centred at x 0, whatever `p` is.
  pos.x = travel * 0.5f - std::clamp(p, 0.0f, 1.0f) * travel;
  content->transform().SetLocalPosition(pos);
}

void ScrollRect::Inspect(FieldVisitor& v) {
  v.Field("content", content);
  float p = horizontalNormalizedPosition();
  v.Field("horizontalNormalizedPosition", p);
}

}  // namespace kg
