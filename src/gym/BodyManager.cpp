/*
 * Supplies the body columns of a DataIdle row to PartManager through overrides; LoadData and the
 * clicks combine the base behaviour with the body's own levels and prices.
 */
#include "gym/BodyManager.h"

#include "data/DataIdle.h"

void BodyManager::LoadData() {
  LoadLevelsAndPrices();
  PartManager::LoadData();
}

void BodyManager::OnClickSpeed() {
  PartManager::OnClickSpeed();
  costSpeed = static_cast<float>(SpeedCost(Row(levelSpeed)));
}

void BodyManager::OnClickWeight() {
  PartManager::OnClickWeight();
  // levelWeight is looked up again after the base call, since a row taken earlier could belong to
  // the previous level.
  costWeight = static_cast<float>(WeightCost(Row(levelWeight)));
}

float BodyManager::getTotalIncome() {
  return IncomeAt(levelWeight);
}

void BodyManager::Awake() {
  instanceSlot.Register(this);
  currentBodyPart = BodyPart::Body;
}

void BodyManager::OnDestroy() {
  instanceSlot.Release();
}

int BodyManager::SpeedCost(const DataIdle& row) const {
  return row.speedCostBody;
}
int BodyManager::WeightCost(const DataIdle& row) const {
  return row.weightCostBody;
}
int BodyManager::IncomeOf(const DataIdle& row) const {
  return row.incomeBody;
}
