#pragma once

#include "gym/PartManager.h"
#include "platform/base/StaticInstance.h"

// The arm panel: "levelArmSpeed" / "levelArmWeight", priced by "speedCostArm" and
// "weightCostArm", earning "incomeArm".
class ArmManager : public PartManager {
  KG_COMPONENT(ArmManager)

 public:
  // Set in Awake together with currentBodyPart; null once this component is destroyed.
  static inline ArmManager* Instance = nullptr;

  void LoadData() override;
  void OnClickSpeed() override;
  void OnClickWeight() override;
  float getTotalIncome() override;

  void Awake() override;
  void OnDestroy() override;

 protected:
  const char* SpeedKey() const override { return "levelArmSpeed"; }
  const char* WeightKey() const override { return "levelArmWeight"; }
  const char* PartName() const override { return "Arm"; }
  int SpeedCost(const DataIdle& row) const override;
  int WeightCost(const DataIdle& row) const override;
  int IncomeOf(const DataIdle& row) const override;

 private:
  kg::StaticInstance<ArmManager> instanceSlot{Instance};
};
