#pragma once
// A pressable element that grows to 1.25 times its resting scale while held and calls its
// click callback on click.
#include "platform/base/Math.h"
#include "ui/BaseButtonController.h"

class ButtonController : public BaseButtonController {
  KG_COMPONENT(ButtonController)

 public:
  bool scaleWhenClick = true;    // whether press and release change the scale
  kg::Vector3 scaleTo{1, 1, 1};  // the resting local scale

  void OnPointerExit(kg::PointerEventData& e) override;
  void OnPointerEnter(kg::PointerEventData& e) override;
  void OnPointerUp(kg::PointerEventData& e) override;
  void OnPointerDown(kg::PointerEventData& e) override;
  void OnPointerClick(kg::PointerEventData& e) override;

  void Inspect(kg::FieldVisitor& v) override;
};
