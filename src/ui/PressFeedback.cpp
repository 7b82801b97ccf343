/*
 * Each Update reads the event system's press and sorts its control into the held, released or
 * refused slot, noting the time. PoseOf changes nothing: it works out scale, darkening and offset
 * from now_ and those times, so all poses asked for between two Updates share one clock.
 */
#include "ui/PressFeedback.h"

#include <cmath>
#include <numbers>

#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Widgets.h"

namespace {

// A disabled Button counts as absent, so ControlOf climbs past it to a parent.
const kg::Button* ButtonOn(const kg::GameObject* o) {
  auto* b = o->GetComponent<kg::Button>();
  return b && b->enabled() ? b : nullptr;
}
const kg::Toggle* ToggleOn(const kg::GameObject* o) {
  auto* t = o->GetComponent<kg::Toggle>();
  return t && t->enabled() ? t : nullptr;
}

}  // namespace

const kg::GameObject* PressFeedback::ControlOf(const kg::GameObject* element) {
  for (const kg::GameObject* o = element; o; o = o->parent())
    if (ButtonOn(o) || ToggleOn(o)) return o;
  return nullptr;
}

bool PressFeedback::Refuses(const kg::GameObject* control) {
  if (const kg::Button* b = ButtonOn(control)) return !b->interactable;
  if (const kg::Toggle* t = ToggleOn(control)) return !t->interactable;
  return false;
}

void PressFeedback::Awake() {
  instanceSlot_.Register(this);
}

void PressFeedback::OnDestroy() {
  instanceSlot_.Release();
}

void PressFeedback::Update() {
  now_ = kg::Time::unscaledTime();
  const kg::EventSystem* events = kg::EventSystem::Current();
  const kg::GameObject* control = events ? ControlOf(events->pressed()) : nullptr;
  // A refused control never becomes held_, so it neither sinks nor ends up as lastReleased_.
  if (control && Refuses(control)) {
    // The time is taken only when the control first enters the slot; renewed each frame, it would
    // hold the shake at its start.
    if (refused_ != control) {
      refused_ = control;
      refusedAt_ = now_;
    }
    control = nullptr;
  }
  // Going straight from one control to another releases the first and holds the second in the same
  // frame.
  if (control != held_) {
    if (held_) {
      released_ = lastReleased_ = held_;
      releasedAt_ = lastReleasedAt_ = now_;
    }
    held_ = control;
  }
  // A control pressed again before its spring ends leaves the released slot, as the held pose
  // takes over.
  if (released_ && (released_ == held_ || now_ - releasedAt_ >= kSpringSeconds))
    released_ = nullptr;
  // A refused control keeps shaking to the end even when the finger stays on it; a new press
  // of it after that shakes it again.
  if (refused_ && now_ - refusedAt_ >= kShakeSeconds &&
      !(events && ControlOf(events->pressed()) == refused_))
    refused_ = nullptr;
}

PressPose PressFeedback::PoseOf(const kg::GameObject* control) const {
  if (!control) return {};
  if (control == held_) return HeldPose();
  PressPose pose;
  if (control == released_) {
    // A damped swing from the held depth: past the rest (a little larger) and back.
    const float t = static_cast<float>(now_ - releasedAt_);
    // At t = 0 depth is 1, which gives the held scale 0.93; at 0.12 s it is about -0.18, so the
    // scale passes 1 to about 1.013.
    const float depth = std::exp(-t / 0.07f) * std::cos(2 * std::numbers::pi_v<float> * t / 0.24f);
    pose.scale = 1 - (1 - kHeldScale) * depth;
    // The overshoot makes depth negative, which must not turn into negative darkening.
    pose.darken = kHeldDarken * std::max(depth, 0.0f);
  }
  if (control == refused_) {
    const float t = static_cast<float>(now_ - refusedAt_);
    // Three full swings whose reach falls evenly from 12 units to 0: the sine's first peak, at
    // 0.025 s, gives 11.
    if (t < kShakeSeconds)
      pose.offsetX = kShakeUnits * (1 - t / kShakeSeconds) *
                     std::sin(2 * std::numbers::pi_v<float> * 3 * t / kShakeSeconds);
    // Greyed while the finger is on it: refused, not taken.
    pose.darken = std::max(pose.darken, 0.1f);
  }
  return pose;
}
