#include "gym/AutoFlyEnergy.h"

#include "platform/FieldVisitor.h"

void AutoFlyEnergy::interactionMovingPath(bool) {}
void AutoFlyEnergy::goBackToFirstPos() {}
void AutoFlyEnergy::Start() {}
void AutoFlyEnergy::Update() {}
void AutoFlyEnergy::Inspect(kg::FieldVisitor&) {}
kg::Routine AutoFlyEnergy::FlyLoop() {
  co_return;
}
