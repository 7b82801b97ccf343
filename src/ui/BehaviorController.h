#pragma once
// Base of the animated interface elements: move, rotate, scale and value tweens on the
// component's own object, with the element's easing.
//
// Moves and scales share one handle (`id`), so a new move or scale replaces the running one
// (and a pop replaces a move); rotations keep their own (`idrotation`). Replacing kills the old
// tween without its completion. The operations that take no duration use `moveDuration`.
#include <functional>

#include "platform/base/EmptyOnCopy.h"
#include "platform/base/FieldVisitor.h"
#include "platform/base/Math.h"
#include "platform/motion/Ease.h"
#include "platform/scene/Component.h"

namespace kg {
class GameObject;
}

class BehaviorController : public kg::Component {
 public:
  float moveDuration = 0.1f;  // seconds
  kg::Ease easeType = kg::Ease::Linear;

  // A number from firstValue to lastValue over moveDuration (easeType, scaled time);
  // updateValue gets every step's value and a null context. Dies with the object.
  void UpdateValue(float firstValue, float lastValue,
                   std::function<void(float value, kg::GameObject* context)> updateValue);
  // Local scale over moveDuration (or the given duration), replacing the running move or scale.
  void ScaleUpdate(kg::Vector3 ScaleValue);
  void ScaleUpdate(kg::Vector3 ScaleValue, float duration);
  // Called by DetectCollision with the collider the probe hit; nothing here.
  virtual void OnCollision(kg::Component* collider);

  // Subclasses that override these call the base: it ends the element's tweens with it.
  void OnDestroy() override;
  void Inspect(kg::FieldVisitor& v) override;

 protected:
  kg::GameObject* animator = nullptr;  // read by no operation here
  bool invulnerable = false;           // read by no operation here

  // Local position, scaled time; does not cancel the running move (the handle is replaced).
  void MoveToPos(kg::Vector3 posMoveTo, float duration, std::function<void()> callBackComplete);
  // World position, scaled time, no completion.
  void MoveUpdate(kg::Vector3 posMoveTo, float duration);
  // Local position on real time: keeps moving while the game's time scale is 0.
  void MoveUpdateToPos(kg::Vector3 posMoveTo, float duration,
                       std::function<void()> callBackComplete = nullptr);
  // Local position, scaled time, with the given easing instead of easeType.
  void MoveUpdateToPos(kg::Vector3 posMoveTo, float duration, kg::Ease tweenType,
                       std::function<void()> callBackComplete);
  // Local position, scaled time, always linear: `fall` changes nothing.
  void MoveUpdateToPos(kg::Vector3 posMoveTo, float duration, bool fall,
                       std::function<void()> callBackComplete);
  // Local Euler angles, component-wise, replacing the running rotation.
  void RotationUpdate(kg::Vector3 rotationTo);
  void RotationUpdate(kg::Vector3 rotationTo, float time);
  // Local Euler angles without cancelling the running rotation (its handle is replaced).
  void RotationToAngle(kg::Vector3 rotationTo, float time, std::function<void()> callBackComplete);
  // Kills the running move or scale.
  void StopMove();
  // A 2D point probe at the object's world (x, y), as long as the screen is tall; a hit goes
  // to OnCollision.
  void DetectCollision();
  // The handle of the running move or scale (0: none), so a subclass can tell whether it is
  // still the one it started.
  int moveTween() const { return id; }

 private:
  // A copy carries the settings but not the original's running tweens.
  kg::EmptyOnCopy<int> id;          // tween handle of the last move or scale; 0: none
  kg::EmptyOnCopy<int> idrotation;  // tween handle of the last rotation; 0: none
};
