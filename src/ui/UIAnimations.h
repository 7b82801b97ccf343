#pragma once
// The named effects of the interface's animated elements: the pop that shows an element,
// repeated popping, the bobbing dialogue arrow, the floating upgrade icon and a plain move.
// Pops are scales and moves are moves, so they replace each other (see BehaviorController).
#include "platform/base/Math.h"
#include "platform/time/Routine.h"
#include "ui/BehaviorController.h"

class UIAnimations : public BehaviorController {
  KG_COMPONENT(UIAnimations)

 public:
  float scaleUpBigDur = 0;  // seconds: the pop's overshoot, and the wait before it settles
  float scaleDownToDesiredScaleDur = 0;  // seconds: the settle
  kg::Vector3 scaleToPos{1, 1, 1};       // the resting local scale, where every pop ends

  // A pop with offset 0.75: up to 4/3 of the resting scale, then back.
  void scalingToShow();
  // Up to scaleToPos / scaleOffset over scaleUpBigDur, then, if the object is active in the
  // scene, back to scaleToPos. An offset below 1 overshoots. Throws std::invalid_argument for
  // an offset that is not a positive number (it would blow the scale up to infinity).
  void scalingToShow(float scaleOffset);
  // As above; startAtZero first sets the scale to (0, 0, 0), so the element grows from nothing.
  void scalingToShow(bool startAtZero, float scaleOffset);
  // Local position on real time, replacing the running move or scale (which ends a bob).
  void moveTo(kg::Vector3 posMoveTo, float moveDur);
  // An endless bob of 40 units up and down, 0.5 s a leg, on real time. Call once per element.
  void MoveArrowDialougeUpAndDown();
  // Two pops 0.35 s apart every 2.35 s, the first 2 s from now, until StopPopping.
  void RepeatedlyPopping();
  // Stops the last loop RepeatedlyPopping started; a pop under way still settles.
  void StopPopping();
  // The floating-icon effect on a fresh copy of an icon: rises, fades and destroys itself.
  void IdleClickButtonAnim();

  void Inspect(kg::FieldVisitor& v) override;

 private:
  kg::Routine shrinkToDesiredScale();
  kg::Routine poppingRepeat();

  // A copy carries the settings, not the bob's direction or the popping routine.
  kg::EmptyOnCopy<bool> goingDown;             // direction of the next bob leg
  kg::EmptyOnCopy<kg::RoutineHandle> popping;  // empty until RepeatedlyPopping
};
