#pragma once

#include "gym/PartManager.h"
#include "platform/base/StaticInstance.h"

// The leg panel: "levelLegSpeed" / "levelLegWeight", priced by "speedCostLeg" and
// "weightCostLeg", earning "incomeLeg".
class LegManager : public PartManager {
  KG_COMPONENT(LegManager)

 public:
  // Set in Awake together with currentBodyPart; null once this component is destroyed.
  static inline LegManager* Instance = nullptr;

  void LoadData() override;
  void OnClickSpeed() override;
  void OnClickWeight() override;
  float getTotalIncome() override;

  void Awake() override;
  void OnDestroy() override;

 protected:
  const char* SpeedKey() const override { return "levelLegSpeed"; }
  const char* WeightKey() const override { return "levelLegWeight"; }
  const char* PartName() const override { return "Leg"; }
  int SpeedCost(const DataIdle& row) const override;
  int WeightCost(const DataIdle& row) const override;
  int IncomeOf(const DataIdle& row) const override;

 private:
  kg::StaticInstance<LegManager> instanceSlot{Instance};
};
