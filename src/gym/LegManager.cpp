/*
 * Binds the shared panel logic of PartManager to the leg columns of the data table, while the base
 * class keeps the levels and calls back here for each row's prices and income.
 */
#include "gym/LegManager.h"

#include "data/DataIdle.h"

void LegManager::LoadData() {
  LoadLevelsAndPrices();
  PartManager::LoadData();
}

void LegManager::OnClickSpeed() {
  // The base handler runs first, so the price comes from the level it leaves behind.
  PartManager::OnClickSpeed();
  costSpeed = static_cast<float>(SpeedCost(Row(levelSpeed)));
}

void LegManager::OnClickWeight() {
  PartManager::OnClickWeight();
  costWeight = static_cast<float>(WeightCost(Row(levelWeight)));
}

float LegManager::getTotalIncome() {
  return IncomeAt(levelWeight);
}

void LegManager::Awake() {
  instanceSlot.Register(this);
  currentBodyPart = BodyPart::Leg;
}

void LegManager::OnDestroy() {
  instanceSlot.Release();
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
