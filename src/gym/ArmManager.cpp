#include "gym/ArmManager.h"

#include "data/DataIdle.h"

void ArmManager::LoadData() {
  PartManager::LoadData();
}
void ArmManager::OnClickSpeed() {
  PartManager::OnClickSpeed();
}
void ArmManager::OnClickWeight() {
  PartManager::OnClickWeight();
}
float ArmManager::getTotalIncome() {
  return 0;
}
void ArmManager::Awake() {
  Instance = this;
  currentBodyPart = BodyPart::Arm;
}
void ArmManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}
int ArmManager::SpeedCost(const DataIdle& row) const {
  return row.speedCostArm;
}
int ArmManager::WeightCost(const DataIdle& row) const {
  return row.weightCostArm;
}
int ArmManager::IncomeOf(const DataIdle& row) const {
  return row.incomeArm;
}
