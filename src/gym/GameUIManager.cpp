#include "gym/GameUIManager.h"

#include "platform/FieldVisitor.h"

void GameUIManager::AddEnergy(double energy) { energyCurrent += hack ? energy * 666 : energy; }
void GameUIManager::SpendEnergy(double energy) { energyCurrent -= energy; }
void GameUIManager::LoadData() { progressLoaded = true; }
void GameUIManager::RefreshUI() {}
void GameUIManager::startShowingAnim() {}
void GameUIManager::DisplayButtonBodyPart(BodyPart) {}
void GameUIManager::OnClickButtonArm() {}
void GameUIManager::OnClickButtonLeg() {}
void GameUIManager::OnClickButtonBody() {}
void GameUIManager::ShowMatchPanel() {}
void GameUIManager::HideMatchPanel() {}
void GameUIManager::ShowChampionPanel() {}
void GameUIManager::ShowExcercisePanel() {}
void GameUIManager::ShowSettingsPopup() {}
void GameUIManager::HideSettingsPopup() {}
void GameUIManager::ShowPopupEnergy() {}
void GameUIManager::HidePopupEnergy() {}
void GameUIManager::OnClickWatchAdEnergy() {}
void GameUIManager::claimRewardEnergy() {}
void GameUIManager::ReloadScene() {}
void GameUIManager::changePlayer(CharacterSize) {}
void GameUIManager::gainEXP(float) {}
void GameUIManager::levelUpBarClicked() {}
void GameUIManager::ShowLevelUpPopup() {}
void GameUIManager::HideLevelUpPopup() {}
void GameUIManager::onClickX2LevelReward() {}
void GameUIManager::claimRewardX2() {}
void GameUIManager::claimRewardLevelUp(float) {}
void GameUIManager::checkChangePlayer() {}
void GameUIManager::claimRewardFight(bool) {}
void GameUIManager::IncreasePower() {}
void GameUIManager::Awake() { Instance = this; }
void GameUIManager::Start() {}
void GameUIManager::Update() {}
void GameUIManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}
void GameUIManager::Inspect(kg::FieldVisitor&) {}
void GameUIManager::energyKeepMoving() {}
void GameUIManager::setPlayerWhenSceneStart() {}
float GameUIManager::getBaseExpLevel() const { return static_cast<float>(playerLevel * 100) * 1.25f; }
void GameUIManager::fillExpBar() {}
void GameUIManager::OpenPageAtOnce(BodyPart) {}
kg::Routine GameUIManager::ShowUIOneByOne() { co_return; }
