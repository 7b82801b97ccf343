// The tween kinds' own part: how each captures its start value and applies a share of the way.
#include <algorithm>
#include <cmath>

#include "platform/motion/TweenRecords.h"
#include "platform/motion/TweenText.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Widgets.h"

namespace kg {

namespace {

// Looks the widget up by address among the target's components and reads it only after a match, so
// a pointer to a component that has left the object is compared, never followed. One still listed
// but pending destruction counts as gone. The target must not be null.
bool WidgetAlive(const GameObject* target, const Component* widget) {
  for (auto& c : target->components())
    if (c.get() == widget) return !c->destroyPending();
  return false;
}

void Store(float (&dst)[4], Vector3 v) {
  dst[0] = v.x, dst[1] = v.y, dst[2] = v.z;
}
void Store(float (&dst)[4], Color c) {
  dst[0] = c.r, dst[1] = c.g, dst[2] = c.b, dst[3] = c.a;
}

}  // namespace

// The captured start goes into r.from: axis kinds and the fill use only r.from[0], vectors three
// slots, colours all four. Apply and MoveTarget read the same slots back, so a new kind must agree
// in both places.
bool TweenManager::Begin(Record& r, Extra& x) {
  if (x.widget && !WidgetAlive(r.target, x.widget)) return false;
  // A Value tween may have no target and already has its start, so it has to leave before r.target
  // is dereferenced.
  if (r.kind == TweenKind::Value) return true;
  const Transform& tr = r.target->transform();
  switch (r.kind) {
    case TweenKind::Position:
    case TweenKind::ShakePosition:
    case TweenKind::Path:
      Store(r.from, tr.position());
      break;
    case TweenKind::PositionX:
      r.from[0] = tr.position().x;
      break;
    case TweenKind::PositionY:
      r.from[0] = tr.position().y;
      break;
    case TweenKind::LocalPosition:
      Store(r.from, tr.localPosition());
      break;
    case TweenKind::LocalPositionX:
      r.from[0] = tr.localPosition().x;
      break;
    case TweenKind::LocalPositionY:
      r.from[0] = tr.localPosition().y;
      break;
    case TweenKind::Rotation:
      Store(r.from, tr.eulerAngles());
      break;
    case TweenKind::LocalRotation:
      Store(r.from, tr.localEulerAngles());
      break;
    case TweenKind::LocalScale:
      Store(r.from, tr.localScale());
      break;
    case TweenKind::GraphicColor:
      Store(r.from, static_cast<Graphic*>(x.widget)->color);
      break;
    case TweenKind::OutlineColor:
      Store(r.from, static_cast<Outline*>(x.widget)->effectColor);
      break;
    case TweenKind::FillAmount:
      r.from[0] = static_cast<Image*>(x.widget)->fillAmount;
      break;
    case TweenKind::TextReveal:
      x.textCount = static_cast<int>(CountRevealUnits(x.text, x.richText));
      // No real count equals -1, so the first Apply writes the text even when it shows 0 units;
      // the widget then goes blank instead of keeping its old text.
      x.shown = -1;
      break;
    case TweenKind::Value:
      break;
  }
  // The number of shake legs depends on the duration, and the path below begins at the position
  // just stored in r.from, so both are prepared after the switch.
  if (r.kind == TweenKind::ShakePosition) ResetShake(x.shake, x.vibrato, r.duration);
  if (r.kind == TweenKind::Path)
    x.path = SamplePath({r.from[0], r.from[1], r.from[2]}, x.waypoints, x.pathType);
  return true;
}

bool TweenManager::Apply(Record& r, Extra& x, ValueStep& onValue, float e) {
  if (r.plainMove()) {
    MoveTarget(r, e);
    return true;
  }
  // Checked on every step, because the widget can be destroyed while its object lives on. The
  // transform kinds above have no widget and skip the search.
  if (x.widget && !WidgetAlive(r.target, x.widget)) return false;
  float v[4];
  LerpShare(r.from, r.to, e, v);
  // Null only for a Value tween, whose case below never touches it.
  Transform* tr = r.target ? &r.target->transform() : nullptr;
  switch (r.kind) {
    case TweenKind::ShakePosition:
      // The offset is added to the captured start, not to the current position, so offsets don't
      // pile up from step to step, and the zero offset at the end puts the target back exactly.
      tr->SetPosition(Vector3{r.from[0], r.from[1], r.from[2]} + ShakeOffset(x.shake, e));
      break;
    case TweenKind::GraphicColor:
      static_cast<Graphic*>(x.widget)->color = {v[0], v[1], v[2], v[3]};
      break;
    case TweenKind::OutlineColor:
      static_cast<Outline*>(x.widget)->effectColor = {v[0], v[1], v[2], v[3]};
      break;
    case TweenKind::FillAmount:
      static_cast<Image*>(x.widget)->fillAmount = v[0];
      break;
    case TweenKind::TextReveal: {
      // The clamp keeps a share below 0 from becoming a negative count, which would turn huge in
      // the cast to size_t. With 7 units, a share of 0.5 gives floor(3.5) = 3.
      const float share = std::clamp(e, 0.0f, 1.0f);
      const int n = e >= 1 ? x.textCount
                           : static_cast<int>(std::floor(share * static_cast<float>(x.textCount)));
      // Many steps fall within the same unit; the string is rebuilt only when the count changes.
      if (n != x.shown) {
        // The full text is assigned as it is, since RevealPrefix would append closing tags for any
        // the text leaves open.
        static_cast<Text*>(x.widget)->text =
            n >= x.textCount ? x.text : RevealPrefix(x.text, static_cast<size_t>(n), x.richText);
        x.shown = n;
      }
      break;
    }
    case TweenKind::Value:
      if (onValue) onValue(v[0]);
      break;
    case TweenKind::Path:
      tr->SetPosition(PointAlong(x.path, e));
      break;
    default:  // the transform kinds, moved by MoveTarget above
      break;
  }
  return true;
}

}  // namespace kg
