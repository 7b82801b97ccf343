#pragma once

#include <vector>

#include "frame/SingletonComponent.h"
#include "platform/base/Math.h"
#include "platform/time/Routine.h"

namespace kg {
class GameObject;
}

// A fixed pool of copies of one effect, lent out for 1 s at every upgrade. When every copy is
// out, the upgrade shows none.
class UpgradeUIEffectController : public SingletonComponent<UpgradeUIEffectController> {
  KG_COMPONENT(UpgradeUIEffectController)

 public:
  UpgradeUIEffectController() : upgradeEffects(4, nullptr) {}

  std::vector<kg::GameObject*> upgradeEffects;  // filled in Start with copies of `effect`
  kg::GameObject* effect = nullptr;             // template

  void getEffectFromPool(kg::Vector3 position);

  void Start() override;
  void Inspect(kg::FieldVisitor& v) override;

 private:
  kg::Routine ReturnAfter(kg::GameObject* slot);
};
