#pragma once
// The abstract pressable element: one click callback and the five pointer handlers, which the
// interface's event system calls (press, release, then click for one tap).
#include "platform/base/EmptyOnCopy.h"
#include "platform/input/PointerEvents.h"
#include "ui/BehaviorController.h"
#include "ui/CallBackClick.h"

namespace kg {
class Image;
}

class BaseButtonController : public BehaviorController,
                             public kg::IPointerExitHandler,
                             public kg::IPointerEnterHandler,
                             public kg::IPointerUpHandler,
                             public kg::IPointerDownHandler,
                             public kg::IPointerClickHandler {
 public:
  BaseButtonController();

  // Neither the image nor the callback is copied: the copy takes its own object's image when
  // it wakes, and a copied callback would still act for the original.
  kg::EmptyOnCopy<kg::Image*> imgButton;  // the Image of the same object; may be null

  // Stores the click callback; an empty one leaves the stored callback as it is.
  void OnClick(CallBackClick callBack);

  void OnPointerExit(kg::PointerEventData& e) override = 0;
  void OnPointerEnter(kg::PointerEventData& e) override = 0;
  void OnPointerUp(kg::PointerEventData& e) override = 0;
  void OnPointerDown(kg::PointerEventData& e) override = 0;
  void OnPointerClick(kg::PointerEventData& e) override = 0;

  // Subclasses that override Awake call the base: it takes the image.
  void Awake() override;
  void Inspect(kg::FieldVisitor& v) override;

 protected:
  kg::EmptyOnCopy<CallBackClick> callBackClick;  // empty until set
};
