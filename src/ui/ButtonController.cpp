/*
 * Answers press and release with a scale tween and a click with the stored callback; entering and
 * leaving do nothing.
 */
#include "ui/ButtonController.h"

namespace {
// Pressed, the element shows at scaleTo / 0.8: 1.25 times its resting size.
constexpr float kPressedOffset = 0.8f;
}  // namespace

void ButtonController::OnPointerExit(kg::PointerEventData&) {}

void ButtonController::OnPointerEnter(kg::PointerEventData&) {}

void ButtonController::OnPointerUp(kg::PointerEventData&) {
  // Replaces a press tween still growing, so a quick tap shrinks back from whatever size it had
  // reached.
  if (scaleWhenClick) ScaleUpdate(scaleTo);
}

void ButtonController::OnPointerDown(kg::PointerEventData&) {
  if (scaleWhenClick) ScaleUpdate(scaleTo / kPressedOffset);
}

void ButtonController::OnPointerClick(kg::PointerEventData&) {
  if (callBackClick) callBackClick();
}

void ButtonController::Inspect(kg::FieldVisitor& v) {
  BaseButtonController::Inspect(v);
  v.Field("scaleWhenClick", scaleWhenClick);
  v.Field("scaleTo", scaleTo);
}
