/*
 * Supplies the arm columns of a DataIdle row to PartManager through overrides, and refreshes the
 * arm's own prices after each click.
 */
#include "gym/ArmManager.h"

#include "data/DataIdle.h"

void ArmManager::LoadData() {
  LoadLevelsAndPrices();
  PartManager::LoadData();
}

void ArmManager::OnClickSpeed() {
  PartManager::OnClickSpeed();
  // Read after the base handler, so the price belongs to whatever level that handler leaves.
  costSpeed = static_cast<float>(SpeedCost(Row(levelSpeed)));
}

void ArmManager::OnClickWeight() {
  PartManager::OnClickWeight();
  costWeight = static_cast<float>(WeightCost(Row(levelWeight)));
}

// Income follows the weight level alone; levelSpeed plays no part.
float ArmManager::getTotalIncome() {
  return IncomeAt(levelWeight);
}

void ArmManager::Awake() {
  instanceSlot.Register(this);
  currentBodyPart = BodyPart::Arm;
}

void ArmManager::OnDestroy() {
  instanceSlot.Release();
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
