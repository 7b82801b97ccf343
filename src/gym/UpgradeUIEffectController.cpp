#include "gym/UpgradeUIEffectController.h"

#include "platform/FieldVisitor.h"

void UpgradeUIEffectController::getEffectFromPool(kg::Vector3) {}
void UpgradeUIEffectController::Start() {}
void UpgradeUIEffectController::Inspect(kg::FieldVisitor&) {}
kg::Routine UpgradeUIEffectController::ReturnAfter(kg::GameObject*) {
  co_return;
}
