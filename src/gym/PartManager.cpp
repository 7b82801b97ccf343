#include "gym/PartManager.h"

#include <stdexcept>

#include "data/DataIdle.h"
#include "platform/FieldVisitor.h"

void PartManager::LoadData() {}
void PartManager::OnClickSpeed() {}
void PartManager::OnClickWeight() {}
void PartManager::ChangeExcercise() {}
int PartManager::getCurrentPartLevel() const {
  return (levelSpeed + levelWeight) / 2;
}
void PartManager::FillProgressBar(bool, bool) {}
void PartManager::EffectButton(bool, bool) {}
void PartManager::UpdateUI() {}
void PartManager::Update() {
  UpdateUI();
}
void PartManager::Inspect(kg::FieldVisitor&) {}
const DataIdle& PartManager::Row(int) const {
  throw std::logic_error("PartManager::Row");
}
float PartManager::IncomeAt(int) const {
  return 0;
}
