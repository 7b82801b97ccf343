#include "ui/AnimationButton.h"

#include "platform/motion/Tween.h"
#include "platform/scene/GameObject.h"

namespace {
constexpr float kPressDuration = 0.1f;

// The default easing and scaled time, as the tween facility gives them.
void ScaleTo(kg::GameObject* go, kg::Vector3 whenShown) {
  const kg::Vector3 now = go->transform().localScale();
  kg::Tween::Scale(go, now.x > 0 ? whenShown : now, kPressDuration);
}
}  // namespace

void AnimationButton::OnPointerDown(kg::PointerEventData&) {
  ScaleTo(gameObject(), {0.85f, 0.85f, 0.85f});
}

void AnimationButton::OnPointerUp(kg::PointerEventData&) {
  ScaleTo(gameObject(), {1, 1, 1});
}
