/*
 * Starts the HUD, keeps the running balance and reloads the game scene. Start pulls the saved
 * progress in through LoadData, adds the first-run grant, then pops the HUD elements in one after
 * another. From then on energyCurrent is the live amount: gains and costs change it in memory,
 * Update redraws it each frame, and DataManager's save is asked for at chosen moments such as a
 * reload.
 */
#include "gym/GameUIManager.h"

#include <stdexcept>

#include "data/CurrencyManager.h"
#include "frame/AudioManager.h"
#include "frame/SaveKeys.h"
#include "gym/ArmManager.h"
#include "gym/AutoFlyEnergy.h"
#include "gym/BodyManager.h"
#include "gym/DataManager.h"
#include "gym/GameUIManagerShared.h"
#include "gym/GymController.h"
#include "gym/LegManager.h"
#include "platform/base/Application.h"
#include "platform/base/FieldVisitor.h"
#include "platform/base/NumberText.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Widgets.h"
#include "services/SendEventFirebase.h"
#include "ui/UIAnimations.h"

namespace {

using gameui::kHackFactor;
using gameui::SetText;

constexpr int kGameSceneIndex = 1;

}  // namespace

void GameUIManager::Awake() {
  instanceSlot.Register(this);
}

void GameUIManager::OnDestroy() {
  instanceSlot.Release();
}

void GameUIManager::Start() {
  // Must come before the grant: it replaces energyCurrent with the stored amount, which would wipe
  // out anything added earlier.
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

// Changes memory only; the text follows on the next Update, and saving is left to the caller.
void GameUIManager::AddEnergy(double energy) {
  energyCurrent += hack ? energy * kHackFactor : energy;
}

// The hack factor scales gains, not costs.
void GameUIManager::SpendEnergy(double energy) {
  energyCurrent -= energy;
}

void GameUIManager::LoadData() {
  DataManager* data = DataManager::Instance;
  if (!data)
    throw std::logic_error(
        "GameUIManager.LoadData: no DataManager in the game scene; the services builder must run "
        "before the HUD starts");
  // Goes first because the balance and the part numbers below are read from it.
  data->LoadData();
  if (ArmManager::Instance) ArmManager::Instance->LoadData();
  if (LegManager::Instance) LegManager::Instance->LoadData();
  if (BodyManager::Instance) BodyManager::Instance->LoadData();

  playerExp = SaveKeys::Read(SaveKeys::playerExp);
  playerLevel = SaveKeys::Read(SaveKeys::playerLevel);
  energyCurrent = data->energyCurrent;
  SetText(powerTxt, kg::NumberText::Format(SaveKeys::Read(SaveKeys::playerPower)));
  // Needs playerExp and playerLevel already read, since it compares them: the threshold is level x
  // 125, so at level 2 a stored 250 or more brings back the unclaimed level-up.
  setPlayerWhenSceneStart();

  // The last open page returns only if enough parts are unlocked; otherwise Arm opens. With n = 2
  // and u = 1 the result is Arm, not Leg.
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
  // Set last, so that no save path testing it can store half-loaded values.
  progressLoaded = true;
}

void GameUIManager::RefreshUI() {
  if (textEnergyCurrent) SetText(textEnergyCurrent, CurrencyManager::Convert(energyCurrent));
}

void GameUIManager::startShowingAnim() {
  for (UIAnimations* a : uiTweenAnim)
    if (a) a->transform()->SetLocalScale({0, 0, 0});
  // An earlier run still waiting would share shownCount with the new one.
  StopCoroutine(showUIOneByOneRoutine);
  showUIOneByOneRoutine = StartCoroutine(ShowUIOneByOne());
}

// Waits before each element, so element i appears after about 0.15 x (i + 1) seconds, the fourth
// at 0.6. A null element still takes its turn.
kg::Routine GameUIManager::ShowUIOneByOne() {
  shownCount = 0;
  while (shownCount < static_cast<int>(uiTweenAnim.size())) {
    co_await kg::seconds(0.15f);
    if (UIAnimations* a = uiTweenAnim[shownCount]) a->scalingToShow();
    ++shownCount;
  }
}

void GameUIManager::ReloadScene() {
  // The reloaded scene's HUD starts from stored values, so the balance has to be saved before the
  // load.
  if (DataManager::Instance) DataManager::Instance->SaveData();
  kg::Engine::Current().LoadScene(kGameSceneIndex);
}

// Ends in a save and a reload, so a caller that owes money adds it to energyCurrent first, as
// claimRewardLevelUp does.
void GameUIManager::changePlayer(CharacterSize charSize) {
  if (GymController* gym = GymController::Instance()) gym->setNewPlayerSize(charSize);
  ReloadScene();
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
