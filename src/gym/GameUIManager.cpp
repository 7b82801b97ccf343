#include "gym/GameUIManager.h"

#include <charconv>
#include <stdexcept>

#include "data/CurrencyManager.h"
#include "frame/AudioManager.h"
#include "frame/Implementation.h"
#include "frame/SaveKeys.h"
#include "gym/ArmManager.h"
#include "gym/AutoFlyEnergy.h"
#include "gym/BodyManager.h"
#include "gym/DataManager.h"
#include "gym/GymController.h"
#include "gym/IdleElementsSwitch.h"
#include "gym/LegManager.h"
#include "gym/PlayerController.h"
#include "platform/base/Application.h"
#include "platform/base/FieldVisitor.h"
#include "platform/base/NumberText.h"
#include "platform/base/Random.h"
#include "platform/input/Input.h"
#include "platform/motion/Tween.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Widgets.h"
#include "services/AdmodController.h"
#include "services/SendEventFirebase.h"
#include "ui/UIAnimations.h"

namespace {

constexpr float kPageSpacing = 1242;
constexpr double kHackFactor = 666;
constexpr int kGameSceneIndex = 1;

void SetText(kg::Text* t, std::string value) {
  if (t && t->text != value) t->text = std::move(value);
}

}  // namespace

void GameUIManager::Awake() {
  instanceSlot.Register(this);
}

void GameUIManager::OnDestroy() {
  instanceSlot.Release();
}

void GameUIManager::Start() {
  LoadData();
  if (SaveKeys::Read(SaveKeys::firstTimePlayer) == 0) {
    SaveKeys::Write(SaveKeys::firstTimePlayer, 1);
    energyCurrent += hack ? 100 * kHackFactor : 100;
    // The flag is stored at once, so the grant must reach the store with it: a kill before the
    // next save would otherwise lose the 100 for good.
    if (DataManager::Instance) DataManager::Instance->SaveData();
  }
  startShowingAnim();
  SendEventFirebase::SendEvent_game_start(
      ArmManager::Instance ? ArmManager::Instance->getCurrentPartLevel() : 1,
      LegManager::Instance ? LegManager::Instance->getCurrentPartLevel() : 1,
      BodyManager::Instance ? BodyManager::Instance->getCurrentPartLevel() : 1);
}

void GameUIManager::Update() {
  RefreshUI();
  if (kg::Application::platform() == kg::RuntimePlatform::Android &&
      kg::Input::GetKeyDown(kg::KeyCode::Escape))
    SetShown(popupExit, true);
}

void GameUIManager::AddEnergy(double energy) {
  energyCurrent += hack ? energy * kHackFactor : energy;
}

void GameUIManager::SpendEnergy(double energy) {
  energyCurrent -= energy;
}

void GameUIManager::LoadData() {
  DataManager* data = DataManager::Instance;
  if (!data)
    throw std::logic_error(
        "GameUIManager.LoadData: no DataManager in the game scene; the services builder must run "
        "before the HUD starts");
  data->LoadData();
  if (ArmManager::Instance) ArmManager::Instance->LoadData();
  if (LegManager::Instance) LegManager::Instance->LoadData();
  if (BodyManager::Instance) BodyManager::Instance->LoadData();

  playerExp = SaveKeys::Read(SaveKeys::playerExp);
  playerLevel = SaveKeys::Read(SaveKeys::playerLevel);
  energyCurrent = data->energyCurrent;
  SetText(powerTxt, kg::NumberText::Format(SaveKeys::Read(SaveKeys::playerPower)));
  setPlayerWhenSceneStart();

  const int n = data->numPartOpening;
  const int u = data->numPartUnlock;
  BodyPart page = BodyPart::Arm;
  if (n == 0 || u == 0)
    page = BodyPart::Arm;
  else if (n == 1 && u >= 1)
    page = BodyPart::Leg;
  else if (n == 2 && u >= 2)
    page = BodyPart::Body;
  OpenPageAtOnce(page);

  if (AudioManager::Instance) AudioManager::Instance->LoadStatusSetting();
  progressLoaded = true;
}

void GameUIManager::OpenPageAtOnce(BodyPart part) {
  switch (part) {
    case BodyPart::Arm:
      OnClickButtonArm();
      break;
    case BodyPart::Leg:
      OnClickButtonLeg();
      break;
    case BodyPart::Body:
      OnClickButtonBody();
      break;
  }
  if (!bottom) return;
  // The tab handler's slide captures its start in the next tween step, so it starts from here
  // and the page shows without moving.
  const kg::Vector3 p = bottom->transform().localPosition();
  bottom->transform().SetLocalPosition({-kPageSpacing * static_cast<float>(part), p.y, 0});
}

void GameUIManager::RefreshUI() {
  if (textEnergyCurrent) SetText(textEnergyCurrent, CurrencyManager::Convert(energyCurrent));
}

void GameUIManager::startShowingAnim() {
  for (UIAnimations* a : uiTweenAnim)
    if (a) a->transform()->SetLocalScale({0, 0, 0});
  StopCoroutine(showUIOneByOneRoutine);
  showUIOneByOneRoutine = StartCoroutine(ShowUIOneByOne());
}

kg::Routine GameUIManager::ShowUIOneByOne() {
  shownCount = 0;
  while (shownCount < static_cast<int>(uiTweenAnim.size())) {
    co_await kg::seconds(0.15f);
    if (UIAnimations* a = uiTweenAnim[shownCount]) a->scalingToShow();
    ++shownCount;
  }
}

void GameUIManager::DisplayButtonBodyPart(BodyPart bodyPart) {
  if (!bottom) return;
  const kg::Vector3 p = bottom->transform().localPosition();
  // The start-up load and the exercise list may open two tabs in one frame; the last one wins.
  kg::Tween::Kill(bottomTween);
  bottomTween =
      kg::Tween::LocalMove(bottom, {-kPageSpacing * static_cast<float>(bodyPart), p.y, 0}, 0.5f)
          .Id();
}

namespace {

template <class Manager>
void OpenTab(GameUIManager& hud, BodyPart part, void (*report)(int, int)) {
  Manager* m = Manager::Instance;
  if (m) m->ChangeExcercise();
  hud.DisplayButtonBodyPart(part);
  if (DataManager::Instance) DataManager::Instance->numPartOpening = static_cast<int>(part);
  if (PlayerController::Instance) PlayerController::Instance->ChangeAnimSpeed();
  if (m) report(m->levelSpeed, m->levelWeight);
}

}  // namespace

void GameUIManager::OnClickButtonArm() {
  OpenTab<ArmManager>(*this, BodyPart::Arm, &SendEventFirebase::SendEvent_exercise_arm_click);
}

void GameUIManager::OnClickButtonLeg() {
  OpenTab<LegManager>(*this, BodyPart::Leg, &SendEventFirebase::SendEvent_exercise_leg_click);
}

void GameUIManager::OnClickButtonBody() {
  OpenTab<BodyManager>(*this, BodyPart::Body, &SendEventFirebase::SendEvent_exercise_body_click);
}

// The fight scene's idle-element switch comes with the fight issue; until then the gym's
// objects stay as they are behind the panel.
void GameUIManager::ShowMatchPanel() {
  if (auto* stage = Implementation<IdleElementsSwitch>::Get()) stage->interactIdleElements(false);
  if (GymController* gym = GymController::Instance()) gym->ShowOrHideMatchInfoModels(true);
  SetShown(mainCanvas, false);
  SetShown(matchPanel, true);
}

void GameUIManager::HideMatchPanel() {
  if (auto* stage = Implementation<IdleElementsSwitch>::Get()) stage->interactIdleElements(true);
  if (PlayerController::Instance) PlayerController::Instance->playLastAnim();
  if (GymController* gym = GymController::Instance()) gym->ShowOrHideMatchInfoModels(false);
  SetShown(matchPanel, false);
  SetShown(mainCanvas, true);
}

namespace {

void MirrorTabs(kg::Image* champion, kg::Image* excercise, float x) {
  if (!champion || !excercise) return;
  const kg::Vector3 s = champion->transform()->localScale();
  champion->transform()->SetLocalScale({x, s.y, s.z});
  excercise->transform()->SetLocalScale({x, s.y, s.z});
}

}  // namespace

void GameUIManager::ShowChampionPanel() {
  if (championPanel && championPanel->activeInHierarchy()) return;
  MirrorTabs(championSelectImg, excerciseSelectImg, -1);
  if (championSelectImg) championSelectImg->sprite = selectedPanel;
  if (excerciseSelectImg) excerciseSelectImg->sprite = notSelectedPanel;
  SetShown(championPanel, true);
  SetShown(excercisePanel, false);
}

void GameUIManager::ShowExcercisePanel() {
  if (excercisePanel && excercisePanel->activeInHierarchy()) return;
  MirrorTabs(championSelectImg, excerciseSelectImg, 1);
  if (championSelectImg) championSelectImg->sprite = notSelectedPanel;
  if (excerciseSelectImg) excerciseSelectImg->sprite = selectedPanel;
  SetShown(championPanel, false);
  SetShown(excercisePanel, true);
}

void GameUIManager::ShowSettingsPopup() {
  SetShown(settingsPopup, true);
}

void GameUIManager::HideSettingsPopup() {
  SetShown(settingsPopup, false);
}

void GameUIManager::ShowPopupEnergy() {
  SetShown(popupEnergy, true);
  if (energyFly) energyFly->interactionMovingPath(false);
}

void GameUIManager::HidePopupEnergy() {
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
  if (PlayerController::Instance) PlayerController::Instance->EnergyRewardAutoTap();
  HidePopupEnergy();
  if (energyFly) energyFly->goBackToFirstPos();
}

void GameUIManager::ReloadScene() {
  if (DataManager::Instance) DataManager::Instance->SaveData();
  kg::Engine::Current().LoadScene(kGameSceneIndex);
}

void GameUIManager::changePlayer(CharacterSize charSize) {
  if (GymController* gym = GymController::Instance()) gym->setNewPlayerSize(charSize);
  ReloadScene();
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
  SetText(levelUpRewardCashTxt,
          kg::NumberText::Format(static_cast<float>(playerLevel * 200) * 1.5f));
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
  SetShown(levelUpBtn, false);
  playerExp = 0;
  playerLevel += 1;
  SaveKeys::Write(SaveKeys::playerExp, 0);
  SaveKeys::Write(SaveKeys::playerLevel, playerLevel);
  SetText(playerLevelTxt, kg::NumberText::Format(playerLevel));

  float reward = static_cast<float>(playerLevel * 200) * 0.5f * x;
  const double paid = hack ? reward * kHackFactor : reward;
  // The growth step saves and reloads; the reward is added first so that save holds it.
  const bool grows = playerLevel == levelUp + 1;
  if (grows) {
    energyCurrent += paid;
    changePlayer(CharacterSize::Big);
  }
  if (playerLevelTxt) playerLevelTxt->gameObject()->SetActive(true);
  SetShown(txtLevel, true);
  if (levelUpBar) levelUpBar->StopPopping();
  if (!grows) {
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

void GameUIManager::Inspect(kg::FieldVisitor& v) {
  v.Field("matchPanel", matchPanel);
  v.Field("mainCanvas", mainCanvas);
  v.Field("energyCurrent", energyCurrent);
  v.Field("textEnergyCurrent", textEnergyCurrent);
  v.Field("bottom", bottom);
  v.Field("popupOffline", popupOffline);
  v.Field("popupSetting", popupSetting);
  v.Field("popupExit", popupExit);
  v.Field("uiTweenAnim", uiTweenAnim);
  v.Field("levelUp", levelUp);
  v.Field("hack", hack);
  v.Field("championPanel", championPanel);
  v.Field("excercisePanel", excercisePanel);
  v.Field("selectedPanel", selectedPanel);
  v.Field("notSelectedPanel", notSelectedPanel);
  v.Field("championSelectImg", championSelectImg);
  v.Field("excerciseSelectImg", excerciseSelectImg);
  v.Field("iconSpeed", iconSpeed);
  v.Field("iconWeight", iconWeight);
  v.Field("playerLevel", playerLevel);
  v.Field("playerExp", playerExp);
  v.Field("exUnselected", exUnselected);
  v.Field("exSelected", exSelected);
  v.Field("exBGUnselected", exBGUnselected);
  v.Field("exBGSelected", exBGSelected);
  v.Field("powerTxt", powerTxt);
  v.Field("levelUpRewardCashTxt", levelUpRewardCashTxt);
  v.Field("settingsPopup", settingsPopup);
  v.Field("levelUpPopup", levelUpPopup);
  v.Field("popupEnergy", popupEnergy);
  v.Field("energyFly", energyFly);
  v.Field("expBar", expBar);
  v.Field("playerLevelTxt", playerLevelTxt);
  v.Field("levelUpBtn", levelUpBtn);
  v.Field("txtLevel", txtLevel);
  v.Field("levelUpBar", levelUpBar);
  v.Field("maxEXP", maxEXP);
  v.Field("progressLoaded", progressLoaded);
}
