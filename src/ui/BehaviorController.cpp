/*
 * Turns each request into a tween on the component's own object and keeps the returned handle, so
 * that a later call can end it. The update methods and ScaleUpdate kill the stored tween before
 * starting theirs; MoveToPos and RotationToAngle only overwrite the handle. UpdateValue keeps no
 * handle and is tied to the object through its target instead. OnDestroy kills whatever the two
 * handles still name.
 */
#include "ui/BehaviorController.h"

#include <utility>

#include "platform/input/Input.h"
#include "platform/motion/Tween.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/GameObject.h"

void BehaviorController::MoveToPos(kg::Vector3 posMoveTo, float duration,
                                   std::function<void()> callBackComplete) {
  id = kg::Tween::LocalMove(gameObject(), posMoveTo, duration)
           .SetEase(easeType)
           .OnComplete(std::move(callBackComplete))
           .Id();
}

void BehaviorController::MoveUpdate(kg::Vector3 posMoveTo, float duration) {
  // Killed first because two live tweens would both write this object's position.
  kg::Tween::Kill(id);
  id = kg::Tween::Move(gameObject(), posMoveTo, duration).SetEase(easeType).Id();
}

void BehaviorController::MoveUpdateToPos(kg::Vector3 posMoveTo, float duration,
                                         std::function<void()> callBackComplete) {
  kg::Tween::Kill(id);
  id = kg::Tween::LocalMove(gameObject(), posMoveTo, duration)
           .SetEase(easeType)
           .SetRealTime(true)
           .OnComplete(std::move(callBackComplete))
           .Id();
}

// The type of the third argument picks the overload, and with it the clock: a callback or nothing
// runs on real time, an easing or a bool on scaled time.
void BehaviorController::MoveUpdateToPos(kg::Vector3 posMoveTo, float duration, kg::Ease tweenType,
                                         std::function<void()> callBackComplete) {
  kg::Tween::Kill(id);
  id = kg::Tween::LocalMove(gameObject(), posMoveTo, duration)
           .SetEase(tweenType)
           .OnComplete(std::move(callBackComplete))
           .Id();
}

void BehaviorController::MoveUpdateToPos(kg::Vector3 posMoveTo, float duration, bool fall,
                                         std::function<void()> callBackComplete) {
  kg::Tween::Kill(id);
  id = kg::Tween::LocalMove(gameObject(), posMoveTo, duration)
           .SetEase(kg::Ease::Linear)
           .OnComplete(std::move(callBackComplete))
           .Id();
}

void BehaviorController::RotationUpdate(kg::Vector3 rotationTo) {
  RotationUpdate(rotationTo, moveDuration);
}

void BehaviorController::RotationUpdate(kg::Vector3 rotationTo, float time) {
  // A move or scale under `id` goes on, so an element can turn while it travels.
  kg::Tween::Kill(idrotation);
  idrotation = kg::Tween::LocalRotate(gameObject(), rotationTo, time).SetEase(easeType).Id();
}

void BehaviorController::RotationToAngle(kg::Vector3 rotationTo, float time,
                                         std::function<void()> callBackComplete) {
  idrotation = kg::Tween::LocalRotate(gameObject(), rotationTo, time)
                   .SetEase(easeType)
                   .OnComplete(std::move(callBackComplete))
                   .Id();
}

void BehaviorController::UpdateValue(
    float firstValue, float lastValue,
    std::function<void(float value, kg::GameObject* context)> updateValue) {
  // With the defaults (0.1 s, linear), 0 to 100 passes 50 after 0.05 s. No handle is stored, so
  // StopMove does not end it and a second call runs beside the first.
  kg::Tween::Value(firstValue, lastValue, moveDuration,
                   [updateValue = std::move(updateValue)](float v) {
                     // Calling an empty std::function throws, so an empty one is skipped at each
                     // step.
                     if (updateValue) updateValue(v, nullptr);
                   })
      .SetEase(easeType)
      .SetTarget(gameObject());
}

void BehaviorController::StopMove() {
  // Ends a scale as well as a move; rotations and UpdateValue tweens continue.
  kg::Tween::Kill(id);
}

void BehaviorController::ScaleUpdate(kg::Vector3 ScaleValue) {
  ScaleUpdate(ScaleValue, moveDuration);
}

void BehaviorController::ScaleUpdate(kg::Vector3 ScaleValue, float duration) {
  // `id` may name a move: scaling an element on its way ends that move, and its completion does
  // not run.
  kg::Tween::Kill(id);
  id = kg::Tween::Scale(gameObject(), ScaleValue, duration).SetEase(easeType).Id();
}

void BehaviorController::DetectCollision() {
  const kg::Vector3 p = transform()->position();
  if (kg::Collider2D* hit =
          kg::Physics2D::Raycast({p.x, p.y}, {0, 0}, static_cast<float>(kg::Screen::height())))
    OnCollision(hit);
}

void BehaviorController::OnCollision(kg::Component*) {}

void BehaviorController::OnDestroy() {
  // A completion may hold this component (the bob calls itself again); a component removed
  // from a living object must not be called back.
  kg::Tween::Kill(id);
  kg::Tween::Kill(idrotation);
}

void BehaviorController::Inspect(kg::FieldVisitor& v) {
  v.Field("animator", animator);
  v.Field("invulnerable", invulnerable);
  v.Field("moveDuration", moveDuration);
  v.Field("id", id);
  v.Field("idrotation", idrotation);
  int ease = static_cast<int>(easeType);
  v.Enum("easeType", ease, kg::EaseName(easeType));
  // A visitor may change `ease`; a number outside 0 to kEaseCount - 1 is dropped and the previous
  // easing stays.
  if (ease >= 0 && ease < kg::kEaseCount) easeType = static_cast<kg::Ease>(ease);
}
