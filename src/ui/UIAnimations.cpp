#include "ui/UIAnimations.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/base/Log.h"
#include "platform/motion/Tween.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Widgets.h"

namespace {
constexpr float kDefaultPopOffset = 0.75f;
constexpr float kRepeatedPopOffset = 0.9f;
constexpr float kBobHeight = 40;
constexpr float kBobLeg = 0.5f;
}  // namespace

void UIAnimations::scalingToShow() {
  scalingToShow(kDefaultPopOffset);
}

void UIAnimations::scalingToShow(float scaleOffset) {
  if (!(scaleOffset > 0) || !std::isfinite(scaleOffset))
    throw std::invalid_argument("UIAnimations.scalingToShow on '" + gameObject()->Path() +
                                "': offset " + std::to_string(scaleOffset) +
                                " is not a positive number (0.75 pops to 4/3 of the size)");
  ScaleUpdate(scaleToPos / scaleOffset, scaleUpBigDur);
  // Each pop settles on its own: a later pop does not stop an earlier pop's settle, which then
  // takes the scale over at its own time.
  if (gameObject()->activeInHierarchy()) StartCoroutine(shrinkToDesiredScale());
}

void UIAnimations::scalingToShow(bool startAtZero, float scaleOffset) {
  if (startAtZero) transform()->SetLocalScale({0, 0, 0});
  scalingToShow(scaleOffset);
}

kg::Routine UIAnimations::shrinkToDesiredScale() {
  if (!gameObject()->activeInHierarchy()) {
    ScaleUpdate(scaleToPos, 0);
    co_return;
  }
  const int overshoot = moveTween();
  co_await kg::seconds(scaleUpBigDur);
  // Routines run before tweens, so an overshoot that began moving a frame after this wait (a
  // pop started between frames or by a tween's completion) is still one step short of its
  // peak here: it lands on the peak in this frame and the settle starts in the next. A later
  // pop's overshoot is not waited for: this settle replaces it, as it always has.
  if (moveTween() == overshoot && kg::Tween::IsActive(overshoot)) {
    co_await kg::nextFrame();
    if (moveTween() == overshoot) kg::Tween::Complete(overshoot);
  }
  ScaleUpdate(scaleToPos, scaleDownToDesiredScaleDur);
}

void UIAnimations::moveTo(kg::Vector3 posMoveTo, float moveDur) {
  MoveUpdateToPos(posMoveTo, moveDur);
}

void UIAnimations::MoveArrowDialougeUpAndDown() {
  const kg::Vector3 p = transform()->localPosition();
  const kg::Vector3 to{p.x, goingDown ? p.y - kBobHeight : p.y + kBobHeight, p.z};
  MoveUpdateToPos(to, kBobLeg, [this] { MoveArrowDialougeUpAndDown(); });
  goingDown = !goingDown;
}

void UIAnimations::RepeatedlyPopping() {
  popping = StartCoroutine(poppingRepeat());
}

kg::Routine UIAnimations::poppingRepeat() {
  co_await kg::seconds(2);
  for (;;) {
    scalingToShow(kRepeatedPopOffset);
    co_await kg::seconds(0.35);
    scalingToShow(kRepeatedPopOffset);
    co_await kg::seconds(2);
  }
}

void UIAnimations::StopPopping() {
  StopCoroutine(popping);
}

void UIAnimations::IdleClickButtonAnim() {
  transform()->SetLocalScale({1.35f, 1.35f, 1});
  const kg::Vector3 p = transform()->localPosition();
  MoveUpdateToPos({p.x, p.y + 200, p.z}, 0.5f);
  if (auto* image = gameObject()->GetComponent<kg::Image>()) {
    kg::Tween::GraphicColor(image, {1, 1, 1, 0}, 0.8f);
  } else {
    kg::Log::Error("UIAnimations.IdleClickButtonAnim on '" + gameObject()->Path() +
                   "': no Image to fade (give the icon template an Image)");
  }
  kg::Engine::Current().Destroy(gameObject(), 1.2);
}

void UIAnimations::Inspect(kg::FieldVisitor& v) {
  BehaviorController::Inspect(v);
  v.Field("scaleUpBigDur", scaleUpBigDur);
  v.Field("scaleDownToDesiredScaleDur", scaleDownToDesiredScaleDur);
  v.Field("goingDown", goingDown);
  v.Field("scaleToPos", scaleToPos);
  // Shown as the routine's number (0: none); a visitor cannot hand back a routine.
  auto routine = static_cast<int64_t>(popping->id);
  v.Field("popping", routine);
}
