#pragma once
// Every control answers a finger. While held it sinks (a little smaller and darker), on
// release it springs back past its rest and settles, and a control that is switched off
// (not interactable) gives a short sideways shake instead, so a player sees that the press
// arrived and that nothing happened on purpose. One component per scene watches the event
// system's press; the interface painter asks it how to draw each control. The look only:
// clicks, scales and tweens of the controls themselves are untouched.
#include "platform/base/FieldVisitor.h"
#include "platform/base/StaticInstance.h"
#include "platform/scene/Component.h"

namespace kg {
class GameObject;
}

// How a control is drawn now: its picture scaled about its centre, darkened, moved along x.
struct PressPose {
  float scale = 1;
  float darken = 0;   // 0 .. 1 towards black
  float offsetX = 0;  // canvas units
  bool AtRest() const { return scale == 1 && darken == 0 && offsetX == 0; }
};

class PressFeedback : public kg::Component {
  KG_COMPONENT(PressFeedback)

 public:
  // Set in Awake; null in a scene without one (then every control draws the same held or not).
  static inline PressFeedback* Instance = nullptr;

  static constexpr float kHeldScale = 0.93f;
  static constexpr float kHeldDarken = 0.15f;
  static constexpr float kSpringSeconds = 0.3f;
  static constexpr float kShakeSeconds = 0.3f;
  static constexpr float kShakeUnits = 12;

  // What a held control looks like.
  static PressPose HeldPose() { return {kHeldScale, kHeldDarken, 0}; }
  // The control an element belongs to: itself or its nearest parent with a Button or a Toggle;
  // null when there is none.
  static const kg::GameObject* ControlOf(const kg::GameObject* element);
  // Whether a press on this control is refused (its Button or Toggle is not interactable).
  static bool Refuses(const kg::GameObject* control);

  // The pose of `control` at this moment; at rest for every control but the one held, the one
  // just released and the one just refused.
  PressPose PoseOf(const kg::GameObject* control) const;
  // Some control is away from its rest: the painter looks up poses only then.
  bool Busy() const { return held_ || released_ || refused_; }
  const kg::GameObject* held() const { return held_; }
  // The control a finger last lifted from, and when (real time); null when none yet.
  const kg::GameObject* lastReleased() const { return lastReleased_; }
  double lastReleasedAt() const { return lastReleasedAt_; }

  PressFeedback() = default;
  PressFeedback(const PressFeedback&) = default;
  void Awake() override;
  void OnDestroy() override;
  // Follows EventSystem::Current()'s press; the event step runs before Update, so a press is
  // seen in the frame it happens. Real time: the look answers while the game is paused.
  void Update() override;
  void Inspect(kg::FieldVisitor&) override {}

 private:
  kg::StaticInstance<PressFeedback> instanceSlot_{Instance};
  // Compared, never followed: an object freed meanwhile only ends its motion early.
  const kg::GameObject* held_ = nullptr;
  const kg::GameObject* released_ = nullptr;
  const kg::GameObject* refused_ = nullptr;
  const kg::GameObject* lastReleased_ = nullptr;
  double lastReleasedAt_ = 0;
  double releasedAt_ = 0;
  double refusedAt_ = 0;
  double now_ = 0;
};
