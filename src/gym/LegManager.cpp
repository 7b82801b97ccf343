#include "gym/LegManager.h"

#include "data/DataIdle.h"

void LegManager::LoadData() {
  PartManager::LoadData();
}
void LegManager::OnClickSpeed() {
  PartManager::OnClickSpeed();
}
void LegManager::OnClickWeight() {
  PartManager::OnClickWeight();
}
float LegManager::getTotalIncome() {
  return 0;
}
void LegManager::Awake() {
  Instance = this;
  currentBodyPart = BodyPart::Leg;
}
void LegManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}
int LegManager::SpeedCost(const DataIdle& row) const {
  return row.speedCostLeg;
}
int LegManager::WeightCost(const DataIdle& row) const {
  return row.weightCostLeg;
}
int LegManager::IncomeOf(const DataIdle& row) const {
  return row.incomeLeg;
}
