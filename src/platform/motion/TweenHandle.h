#pragma once
// What kg::Tween's factories return: the tween's int handle with chainable settings.
//
//   int id = kg::Tween::LocalMove(go, {0, 40, 0}, 0.5f)
//                .SetEase(kg::Ease::Linear).SetDelay(0.1f).SetRealTime(true)
//                .OnComplete([] { ... })
//                .Id();
//
// Set everything in the statement that makes the tween: settings land before its first step.
// A handle whose tween has finished or been killed ignores every setting.
#include <functional>

#include "platform/motion/Ease.h"

namespace kg {

class GameObject;
class TweenManager;

class TweenHandle {
 public:
  TweenHandle() = default;
  TweenHandle(TweenManager* manager, int id) : manager_(manager), id_(id) {}

  int Id() const { return id_; }

  TweenHandle& SetEase(kg::Ease ease);
  // Seconds before it starts (and captures its start value); >= 0.
  TweenHandle& SetDelay(float seconds);
  // True: advances with unscaled time and keeps moving at time scale 0.
  TweenHandle& SetRealTime(bool realTime);
  // Runs once, in the Tweens step of the frame in which the end value is applied.
  TweenHandle& OnComplete(std::function<void()> action);
  // For Value tweens: dies, without completion, with `target`.
  TweenHandle& SetTarget(GameObject* target);

 private:
  TweenManager* Live() const;
  TweenManager* manager_ = nullptr;
  int id_ = 0;
};

}  // namespace kg
