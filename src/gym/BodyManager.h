#pragma once

#include "gym/PartManager.h"
#include "platform/base/StaticInstance.h"

// The body panel: "levelBodySpeed" / "levelBodyWeight", priced by "speedCostBody" and
// "weightCostBody", earning "incomeBody".
class BodyManager : public PartManager {
  KG_COMPONENT(BodyManager)

 public:
  // Set in Awake together with currentBodyPart; null once this component is destroyed.
  static inline BodyManager* Instance = nullptr;

  void LoadData() override;
  void OnClickSpeed() override;
  void OnClickWeight() override;
  float getTotalIncome() override;

  void Awake() override;
  void OnDestroy() override;

 protected:
  const char* SpeedKey() const override { return "levelBodySpeed"; }
  const char* WeightKey() const override { return "levelBodyWeight"; }
  const char* PartName() const override { return "Body"; }
  int SpeedCost(const DataIdle& row) const override;
  int WeightCost(const DataIdle& row) const override;
  int IncomeOf(const DataIdle& row) const override;

 private:
  kg::StaticInstance<BodyManager> instanceSlot{Instance};
};
