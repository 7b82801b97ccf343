/*
 * Gives pressable elements their tween defaults, their click callback and, on waking, their image;
 * what a press does is left to the subclasses' pointer handlers.
 */
#include "ui/BaseButtonController.h"

#include <utility>

#include "platform/scene/GameObject.h"
#include "platform/ui/Widgets.h"

BaseButtonController::BaseButtonController() {
  moveDuration = 0.1f;
  easeType = kg::Ease::Linear;
}

void BaseButtonController::OnClick(CallBackClick callBack) {
  if (callBack) callBackClick = std::move(callBack);
}

void BaseButtonController::Awake() {
  imgButton = gameObject()->GetComponent<kg::Image>();
}

void BaseButtonController::Inspect(kg::FieldVisitor& v) {
  BehaviorController::Inspect(v);
  v.Field("imgButton", imgButton);
  // A local copy, so whatever a visitor writes to it never reaches callBackClick.
  bool set = static_cast<bool>(callBackClick);  // shown as whether one is stored
  v.Field("callBackClick", set);
}
