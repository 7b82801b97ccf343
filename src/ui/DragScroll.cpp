#include "ui/DragScroll.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace {

// A flick's speed falls by e every 1/kFriction seconds; below kRestSpeed it stops.
constexpr float kFriction = 3;
constexpr float kRestSpeed = 20;
// A press on a list moving faster than this stops it instead of tapping what is under it.
constexpr float kCatchSpeed = 150;
// How fast a list pulled past its end goes back (1/seconds).
constexpr float kSpringBack = 14;
// Room left beside a revealed card, so it is plainly the one in view.
constexpr float kRevealMargin = 20;

struct Ends {
  float left = 0, right = 0;  // content x at its left end (the larger) and at its right end
};

Ends EndsOf(kg::ScrollRect* scroll) {
  // Asking the event system for the view's rect first lays it out for the screen's present
  // shape, so its width is the one on screen.
  if (kg::EventSystem* es = kg::EventSystem::Current()) es->ScreenRectOf(scroll->gameObject());
  return {scroll->LeftEndX(), scroll->RightEndX()};
}

// Past an end the content gives less and less, never more than kStretch.
float Stretched(float x, Ends e) {
  auto give = [](float over) {
    return DragScroll::kStretch * over / (over + 2 * DragScroll::kStretch);
  };
  if (x > e.left) return e.left + give(x - e.left);
  if (x < e.right) return e.right - give(e.right - x);
  return x;
}

float Width(const kg::GameObject* o) {
  auto* r = o->GetComponent<kg::RectTransform>();
  return r ? r->sizeDelta.x : 0;
}

}  // namespace

kg::ScrollRect* DragScroll::Scroll() const {
  auto* scroll = gameObject()->GetComponent<kg::ScrollRect>();
  return scroll && scroll->content ? scroll : nullptr;
}

float DragScroll::ContentX() const {
  return Scroll()->content->transform().localPosition().x;
}

void DragScroll::SetContentX(float x) {
  kg::Transform& t = Scroll()->content->transform();
  kg::Vector3 p = t.localPosition();
  p.x = x;
  t.SetLocalPosition(p);
}

bool DragScroll::PressIsDrag() const {
  if (!tracking_) return false;
  if (dragging_ || caughtGlide_) return true;
  // Asked by the release's click, before this frame's Update has seen where the finger is.
  const kg::Vector2 at = kg::Input::mousePosition();
  return std::hypot(at.x - pressAt_.x, at.y - pressAt_.y) > kTapSlop;
}

void DragScroll::Update() {
  kg::ScrollRect* scroll = Scroll();
  // A list that fits its view has nowhere to go: it stays where it was laid out.
  if (!scroll || scroll->LeftEndX() <= scroll->RightEndX()) {
    tracking_ = dragging_ = caughtGlide_ = false;
    velocity_ = 0;
    return;
  }
  const float dt = kg::Time::unscaledDeltaTime();
  const kg::Vector2 pointer = kg::Input::mousePosition();
  if (!tracking_ && kg::Input::GetMouseButtonDown(0) && kg::Input::GetMouseButton(0) &&
      PressedHere(pointer))
    Begin(pointer);
  if (tracking_) {
    if (kg::Input::GetMouseButton(0)) {
      Follow(pointer, dt);
      return;
    }
    // Released: a drag lets the list glide on at the finger's speed, a tap leaves it.
    tracking_ = false;
    if (!dragging_) velocity_ = 0;
    dragging_ = false;
    caughtGlide_ = false;
  }
  Glide(dt);
}

bool DragScroll::PressedHere(kg::Vector2 pointer) const {
  const kg::EventSystem* es = kg::EventSystem::Current();
  if (!es) return false;
  const kg::GameObject* pressed = es->pressed();
  for (const kg::GameObject* o = pressed; o; o = o->parent())
    if (o == gameObject()) return true;
  // A gap between the cards shows the panel behind the list (or nothing): a press there drags
  // the list too. Anything else taking it (a popup) lies on top.
  bool behind = !pressed;
  for (const kg::GameObject* o = gameObject()->parent(); o && !behind; o = o->parent())
    behind = o == pressed;
  const std::optional<kg::Rect> view = es->ScreenRectOf(gameObject());
  return behind && view && view->Contains(pointer) && es->IsShown(gameObject());
}

void DragScroll::Begin(kg::Vector2 pointer) {
  tracking_ = true;
  dragging_ = false;
  caughtGlide_ = std::abs(velocity_) > kCatchSpeed;
  velocity_ = 0;
  pressAt_ = pointer;
}

void DragScroll::Follow(kg::Vector2 pointer, float dt) {
  const Ends ends = EndsOf(Scroll());
  if (!dragging_) {
    if (!caughtGlide_ && std::hypot(pointer.x - pressAt_.x, pointer.y - pressAt_.y) <= kTapSlop)
      return;
    // Taken hold of from here, so the list does not jump by the slop.
    dragging_ = true;
    grabPointer_ = pointer.x;
    grabContent_ = std::clamp(ContentX(), ends.right, ends.left);
    lastPointer_ = pointer.x;
  }
  SetContentX(Stretched(grabContent_ + (pointer.x - grabPointer_), ends));
  if (dt > 0) {
    // Smoothed, so one uneven frame does not decide the flick; a finger that stops before it
    // lifts leaves no speed.
    const float now = (pointer.x - lastPointer_) / dt;
    velocity_ = 0.6f * now + 0.4f * velocity_;
  }
  lastPointer_ = pointer.x;
}

void DragScroll::Glide(float dt) {
  const Ends ends = EndsOf(Scroll());
  float x = ContentX();
  if (x > ends.left || x < ends.right) {
    // Pulled past an end: ease back to it.
    velocity_ = 0;
    const float end = x > ends.left ? ends.left : ends.right;
    x = end + (x - end) * std::exp(-kSpringBack * dt);
    SetContentX(std::abs(x - end) < 0.5f ? end : x);
    return;
  }
  if (velocity_ == 0) return;
  x += velocity_ * dt;
  velocity_ *= std::exp(-kFriction * dt);
  if (std::abs(velocity_) < kRestSpeed) velocity_ = 0;
  if (x >= ends.left || x <= ends.right) {
    // A flick stops at the end it reaches.
    x = std::clamp(x, ends.right, ends.left);
    velocity_ = 0;
  }
  SetContentX(x);
}

void DragScroll::Reveal(const kg::GameObject* element) {
  kg::ScrollRect* scroll = Scroll();
  if (!scroll || !element) return;
  // The element's centre in the content's space.
  float centre = 0;
  const kg::GameObject* o = element;
  for (; o && o != scroll->content; o = o->parent()) centre += o->transform().localPosition().x;
  if (!o) return;  // not in this list
  const Ends ends = EndsOf(scroll);
  const float half = Width(element) / 2;
  const float view = Width(gameObject()) / 2;
  float x = ContentX();
  // The least move that shows it whole, from the left when it does not fit.
  x = std::min(x, view - kRevealMargin - centre - half);
  x = std::max(x, -view + kRevealMargin - centre + half);
  SetContentX(std::clamp(x, ends.right, ends.left));
  velocity_ = 0;
  tracking_ = dragging_ = caughtGlide_ = false;
}

void DragScroll::OnDisable() {
  // A list hidden mid-drag or mid-flick comes back at rest, inside its ends.
  tracking_ = dragging_ = caughtGlide_ = false;
  velocity_ = 0;
  if (kg::ScrollRect* scroll = Scroll()) {
    const Ends ends = EndsOf(scroll);
    SetContentX(std::clamp(ContentX(), ends.right, ends.left));
  }
}

void DragScroll::Inspect(kg::FieldVisitor& v) {
  v.Field("dragging", dragging_);
  v.Field("velocity", velocity_);
}
