#pragma once
// Lets a finger (or the mouse) scroll a horizontal ScrollRect on the same object: the content
// follows the finger, a flick keeps it gliding and it eases to a stop, and it never rests past
// its ends (while held it gives a little past them, then eases back). A press that moves more
// than `kTapSlop` units is a drag: the control it started on does not click. A press on a
// gliding list only stops it. A press counts only when it lands on the list, a card or a gap
// between them (not a popup over it).
#include "platform/base/FieldVisitor.h"
#include "platform/base/Math.h"
#include "platform/scene/Component.h"
#include "platform/ui/Widgets.h"

namespace kg {
class GameObject;
}

class DragScroll : public kg::Component, public kg::IScrollDrag {
  KG_COMPONENT(DragScroll)

 public:
  // How far a press may wander, in canvas units, and still be a tap: a fingertip rolls a little.
  static constexpr float kTapSlop = 24;
  // How far past an end the content may be pulled, at most.
  static constexpr float kStretch = 120;

  bool PressIsDrag() const override;
  // The content's speed, units a second (0 when it rests).
  float velocity() const { return velocity_; }
  bool dragging() const { return dragging_; }

  // Moves the content at once so `element` (a child of it, or below one) is wholly in view,
  // or as much of it as the list's ends allow; the list stops.
  void Reveal(const kg::GameObject* element);

  void Update() override;
  void OnDisable() override;
  void Inspect(kg::FieldVisitor& v) override;

 private:
  kg::ScrollRect* Scroll() const;
  // Whether the frame's press landed on the list.
  bool PressedHere(kg::Vector2 pointer) const;
  void Begin(kg::Vector2 pointer);
  void Follow(kg::Vector2 pointer, float dt);
  void Glide(float dt);
  float ContentX() const;
  void SetContentX(float x);

  bool tracking_ = false;  // a press of the list is held
  bool dragging_ = false;  // ... and it has moved the list
  bool caughtGlide_ = false;
  kg::Vector2 pressAt_;
  float grabPointer_ = 0;  // pointer x and unstretched content x where the drag took hold
  float grabContent_ = 0;
  float lastPointer_ = 0;
  float velocity_ = 0;
};
