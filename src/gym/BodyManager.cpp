#include "gym/BodyManager.h"

#include "data/DataIdle.h"

void BodyManager::LoadData() {
  PartManager::LoadData();
}
void BodyManager::OnClickSpeed() {
  PartManager::OnClickSpeed();
}
void BodyManager::OnClickWeight() {
  PartManager::OnClickWeight();
}
float BodyManager::getTotalIncome() {
  return 0;
}
void BodyManager::Awake() {
  Instance = this;
  currentBodyPart = BodyPart::Body;
}
void BodyManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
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
