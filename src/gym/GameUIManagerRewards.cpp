// GameUIManager: experience, level-up and its reward, the fight reward, the power number and the
// flying bonus popup with its rewarded video.
#include <charconv>
#include <stdexcept>
#include <string>

#include "frame/AudioManager.h"
#include "frame/SaveKeys.h"
#include "gym/AutoFlyEnergy.h"
#include "gym/DataManager.h"
#include "gym/GameUIManager.h"
#include "gym/GameUIManagerShared.h"
#include "gym/GymController.h"
#include "gym/PlayerController.h"
#include "platform/base/NumberText.h"
#include "platform/base/Random.h"
#include "platform/motion/Tween.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Widgets.h"
#include "services/AdmodController.h"
#include "ui/UIAnimations.h"

namespace {

using gameui::kHackFactor;
using gameui::SetText;

// What a level-up claim pays on reaching `newLevel`, times x (2 after the video). The popup
// shows the plain claim's figure from here, so what it shows is what Claim pays.
double LevelUpReward(int newLevel, float x, bool hack) {
  const float reward = static_cast<float>(newLevel * 200) * 0.5f * x;
  return hack ? reward * kHackFactor : reward;
}

}  // namespace

void GameUIManager::ShowPopupEnergy() {
  AudioManager::PlayEffect(EffectSound::PopupOpen);
  SetShown(popupEnergy, true);
  if (energyFly) energyFly->interactionMovingPath(false);
}

void GameUIManager::HidePopupEnergy() {
  AudioManager::PlayEffect(EffectSound::PopupClose);
  SetShown(popupEnergy, false);
  energyKeepMoving();
}

void GameUIManager::energyKeepMoving() {
  if (energyFly) energyFly->interactionMovingPath(true);
}

// Ad callbacks come frames later, possibly after a reload replaced this HUD: they reach the
// live one through Instance rather than keeping `this`.
void GameUIManager::OnClickWatchAdEnergy() {
  if (!AdmodController::instance) return;
  AdmodController::instance->ShowWitchCallback(
      [] {
        if (Instance) Instance->claimRewardEnergy();
      },
      [] {
        if (Instance) Instance->energyKeepMoving();
      });
}

void GameUIManager::claimRewardEnergy() {
  AudioManager::PlayEffect(EffectSound::BonusCatch);
  if (PlayerController::Instance) PlayerController::Instance->EnergyRewardAutoTap();
  HidePopupEnergy();
  if (energyFly) energyFly->goBackToFirstPos();
}

float GameUIManager::getBaseExpLevel() const {
  return static_cast<float>(playerLevel * 100) * 1.25f;
}

void GameUIManager::gainEXP(float exp) {
  if (maxEXP) return;
  playerExp += exp * (hack ? static_cast<float>(kHackFactor) : 1.f);
  SaveKeys::Write(SaveKeys::playerExp, playerExp);
  fillExpBar();
}

void GameUIManager::fillExpBar() {
  const float threshold = getBaseExpLevel();
  kg::Tween::Kill(expBarTween);
  if (playerExp < threshold) {
    if (expBar) expBarTween = kg::Tween::FillAmount(expBar, playerExp / threshold, 0.3f).Id();
    return;
  }
  maxEXP = true;
  AudioManager::PlayEffect(EffectSound::LevelUpReady);
  if (expBar) expBar->fillAmount = 0;
  SetShown(levelUpBtn, true);
  if (playerLevelTxt) playerLevelTxt->gameObject()->SetActive(false);
  SetShown(txtLevel, false);
  if (levelUpBar) levelUpBar->RepeatedlyPopping();
}

void GameUIManager::setPlayerWhenSceneStart() {
  fillExpBar();
  SetText(playerLevelTxt, kg::NumberText::Format(playerLevel));
}

void GameUIManager::levelUpBarClicked() {
  ShowLevelUpPopup();
}

void GameUIManager::ShowLevelUpPopup() {
  SetText(levelUpRewardCashTxt, kg::NumberText::Format(LevelUpReward(playerLevel + 1, 1, hack)));
  SetShown(levelUpPopup, true);
}

void GameUIManager::HideLevelUpPopup() {
  claimRewardLevelUp(1);
}

void GameUIManager::onClickX2LevelReward() {
  if (!AdmodController::instance) return;
  AdmodController::instance->ShowWitchCallback(
      [] {
        if (Instance) Instance->claimRewardX2();
      },
      nullptr);
}

void GameUIManager::claimRewardX2() {
  claimRewardLevelUp(2);
}

void GameUIManager::claimRewardLevelUp(float x) {
  // One claim per level-up: a late doubled reward after a plain claim (or two presses in one
  // frame) must not level twice.
  if (!maxEXP) return;
  AudioManager::PlayEffect(EffectSound::LevelUpClaim);
  SetShown(levelUpBtn, false);
  playerExp = 0;
  playerLevel += 1;
  SaveKeys::Write(SaveKeys::playerExp, 0);
  SaveKeys::Write(SaveKeys::playerLevel, playerLevel);
  SetText(playerLevelTxt, kg::NumberText::Format(playerLevel));

  const double paid = LevelUpReward(playerLevel, x, hack);
  // The growth step saves and reloads; the reward is added first so that save holds it.
  const bool grows = playerLevel == levelUp + 1;
  if (grows) {
    AudioManager::PlayEffect(EffectSound::BigCharacter);
    energyCurrent += paid;
    changePlayer(CharacterSize::Big);
  }
  if (playerLevelTxt) playerLevelTxt->gameObject()->SetActive(true);
  SetShown(txtLevel, true);
  if (levelUpBar) levelUpBar->StopPopping();
  if (!grows) {
    AudioManager::PlayEffect(EffectSound::CountUp);
    energyCurrent += paid;
    // The new level is already written: the reward goes into the same frame's commit.
    if (DataManager::Instance) DataManager::Instance->SaveData();
  }
  maxEXP = false;
  SetShown(levelUpPopup, false);
  if (PlayerController::Instance) PlayerController::Instance->createLevelUpEffect();
}

void GameUIManager::checkChangePlayer() {
  if (playerLevel == levelUp + 1) changePlayer(CharacterSize::Big);
}

void GameUIManager::claimRewardFight(bool isWin) {
  const bool small = GymController::CharacterIsSmall();
  const double amount = isWin ? (small ? 500 : 1000) : (small ? 200 : 150);
  energyCurrent += hack ? amount * kHackFactor : amount;
  AudioManager::PlayEffect(EffectSound::Claim);
  ReloadScene();
}

void GameUIManager::IncreasePower() {
  if (!powerTxt) return;
  const std::string& t = powerTxt->text;
  int power = 0;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), power);
  if (ec != std::errc{} || end != t.data() + t.size())
    throw std::logic_error("GameUIManager.IncreasePower: powerTxt (" +
                           powerTxt->gameObject()->Path() + ") holds \"" + t +
                           "\", not a whole number; only LoadData and IncreasePower may write it");
  power += kg::Random::Range(5, 8);
  SaveKeys::Write(SaveKeys::playerPower, power);
  SetText(powerTxt, kg::NumberText::Format(power));
}
