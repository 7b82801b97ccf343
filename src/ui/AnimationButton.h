#pragma once
// A self-contained press effect: the element shrinks to 0.85 while held and comes back to
// (1, 1, 1) on release. An element whose x scale is 0 or less (hidden or mirrored) keeps its
// scale. Press and release tweens do not stop each other; the later one sets the end.
#include "platform/base/FieldVisitor.h"
#include "platform/input/PointerEvents.h"
#include "platform/scene/Component.h"

class AnimationButton : public kg::Component,
                        public kg::IPointerDownHandler,
                        public kg::IPointerUpHandler {
  KG_COMPONENT(AnimationButton)

 public:
  void OnPointerDown(kg::PointerEventData& e) override;
  void OnPointerUp(kg::PointerEventData& e) override;

  void Inspect(kg::FieldVisitor&) override {}  // no fields
};
