#include "frame/GameManager.h"

void GameManager::Start() {
  instanceSlot.Register(this);
}

void GameManager::OnDestroy() {
  // A scene's objects are freed when the next one loads; keep no pointer to a freed component.
  instanceSlot.Release();
}

void GameManager::Inspect(kg::FieldVisitor& v) {
  v.Field("lastWinMilestone", lastWinMilestone);
}
