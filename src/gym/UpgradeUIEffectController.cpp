/*
 * Start fills the slots with inactive copies, getEffectFromPool places and shows the first free
 * one, and ReturnAfter hides it again. A slot's active state is the only record of whether it is
 * lent out.
 */
#include "gym/UpgradeUIEffectController.h"

#include <stdexcept>

#include "platform/base/FieldVisitor.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

void UpgradeUIEffectController::Start() {
  if (!effect)
    throw std::logic_error("UpgradeUIEffectController on '" + gameObject()->Path() +
                           "': effect is not set; the pool is filled with copies of it");
  for (kg::GameObject*& slot : upgradeEffects) {
    slot = kg::Engine::Current().Instantiate(*effect);
    slot->SetActive(false);
  }
}

void UpgradeUIEffectController::getEffectFromPool(kg::Vector3 position) {
  for (kg::GameObject* slot : upgradeEffects) {
    if (!slot || slot->activeInHierarchy()) continue;
    // Position comes before activation, so the copy does not appear where it was last used.
    slot->transform().SetPosition(position);
    slot->SetActive(true);
    StartCoroutine(ReturnAfter(slot));
    return;
  }
}

kg::Routine UpgradeUIEffectController::ReturnAfter(kg::GameObject* slot) {
  co_await kg::seconds(1);
  slot->SetActive(false);
}

void UpgradeUIEffectController::Inspect(kg::FieldVisitor& v) {
  v.Field("upgradeEffects", upgradeEffects);
  v.Field("effect", effect);
}
