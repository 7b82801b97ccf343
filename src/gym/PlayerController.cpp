#include "gym/PlayerController.h"

#include "platform/FieldVisitor.h"

void PlayerController::ChangeAnimSpeed() {}
void PlayerController::EnergyRewardAutoTap() {}
void PlayerController::PlayWorkoutAnim(Exercises) {}
void PlayerController::playLastAnim() {}
void PlayerController::createLevelUpEffect() {}
void PlayerController::AnimEnergy() {}
double PlayerController::Income() {
  return 0;
}
void PlayerController::Awake() {
  Instance = this;
}
void PlayerController::OnEnable() {
  Instance = this;
}
void PlayerController::Start() {}
void PlayerController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}
void PlayerController::Inspect(kg::FieldVisitor&) {}
void PlayerController::OnMouseDown() {}
void PlayerController::OnMouseDrag() {}
void PlayerController::OnMouseUp() {}
void PlayerController::OnMouseUpAsButton() {}
kg::Routine PlayerController::MoneyGain() {
  co_return;
}
kg::Routine PlayerController::MoneyFly(float) {
  co_return;
}
kg::Routine PlayerController::TapExpire() {
  co_return;
}
kg::Routine PlayerController::AutoTapExpire() {
  co_return;
}
void PlayerController::StartMoneyGain() {}
