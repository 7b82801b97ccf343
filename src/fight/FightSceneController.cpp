/*
 * Drives a match's screens from two entry points, which share a five-second wait before
 * StartShowFightScene swaps the presentation for the arena. Taps reach the client through its
 * static instance and only while setTapAbility has opened them. The rage bar is one shared fill
 * amount that tapBtnInteraction raises, reduceRepeatedly drains, and tapBtn fills and has emptied
 * three seconds later. Hiding the gym through interactIdleElements starts a clock that
 * showResultScreen turns into pay, so the hide has to come before the result.
 */
#include "fight/FightSceneController.h"

#include <algorithm>
#include <cmath>

#include "data/CurrencyManager.h"
#include "fight/ClientFightController.h"
#include "fight/OpponentFightController.h"
#include "frame/AudioManager.h"
#include "gym/GameUIManager.h"
#include "gym/GymController.h"
#include "gym/PlayerController.h"
#include "platform/base/FieldVisitor.h"
#include "platform/input/Input.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Widgets.h"
#include "services/SendEventFirebase.h"
#include "ui/ButtonController.h"
#include "ui/UIAnimations.h"

namespace {

// At or above this the bar counts as full: the fire burns.
constexpr float kFullFill = 0.89f;

}  // namespace

void FightSceneController::Awake() {
  instanceSlot.Register(this);
  // Registers the same object a second time under the IdleElementsSwitch interface, so OnDestroy
  // has two slots to release.
  idleSwitchSlot.Register(this);
}

void FightSceneController::OnDestroy() {
  instanceSlot.Release();
  idleSwitchSlot.Release();
}

void FightSceneController::Start() {
  if (fightBtn) fightBtn->OnClick([this] { ShowTournamentCanvas(); });
}

void FightSceneController::ShowTournamentCanvas() {
  const bool small = GymController::CharacterIsSmall();
  SendEventFirebase::SendEvent_game_fight(small ? "small" : "big");
  SetShown(tournamentCanvas, true);
  SetShown(introFightUI, true);
  for (kg::GameObject* model : small ? smallSizePlayers : bigSizePlayers) SetShown(model, true);
  if (AudioManager* audio = AudioManager::Instance) audio->StartCoroutine(audio->lowerVolume());
  StartCoroutine(fightSceneShowDelay());
}

// Takes the same timed path into the arena as ShowTournamentCanvas, but sends no event and shows
// neither the canvas nor the character models.
void FightSceneController::ShowTournamentScreen() {
  if (AudioManager* audio = AudioManager::Instance) audio->StartCoroutine(audio->lowerVolume());
  StartCoroutine(fightSceneShowDelay());
}

kg::Routine FightSceneController::fightSceneShowDelay() {
  // Hides the elements directly and leaves idleSince alone; the pay clock starts only in
  // interactIdleElements(false).
  for (kg::GameObject* go : idleElements) SetShown(go, false);
  SetShown(mainCanvas, false);
  co_await kg::seconds(5);
  StartShowFightScene();
}

void FightSceneController::StartShowFightScene() {
  if (GameUIManager* hud = GameUIManager::Instance) SetShown(hud->matchPanel, false);
  SetShown(introFightUI, false);
  SetShown(countDownUI, true);
  SetShown(fightingUI, true);
  SetShown(tournamentCanvas, false);
  // The first show of the arena runs the fighters' Awake, so their static instances are null until
  // this line has run once.
  SetShown(fightScene, true);
  if (screenCam) {
    kg::Transform& t = screenCam->gameObject()->transform();
    t.SetLocalPosition({2.38f, 2.68f, -9.83f});
    t.SetLocalEulerAngles({20, -29.9f, 0});
  }
}

void FightSceneController::setTapAbility(bool allowTap) {
  canTap = allowTap;
}

void FightSceneController::Update() {
  if (!canTap || !kg::Input::GetMouseButtonDown(0)) return;
  if (ClientFightController::instance) ClientFightController::instance->attackTap();
  if (PowerBtn) PowerBtn->scalingToShow(0.85f);
}

// The size is read again at each call, so hiding reaches the effect that was shown only while the
// character's size stays the same.
kg::GameObject* FightSceneController::RageEffectOfSize() const {
  return GymController::CharacterIsSmall() ? smallRageEff : bigRageEff;
}

void FightSceneController::tapBtnInteraction() {
  SendEventFirebase::SendEvent_fight_tap();
  // Set before the routine starts, because reduceRepeatedly loops only while this is true and
  // clears it itself when the bar runs empty.
  canReduce = true;
  if (PowerBtn) PowerBtn->scalingToShow(0.85f);
  if (tapBtnProgressFill) {
    // From an empty bar, taps in quick succession give 0.15, 0.30 and so on, and the sixth reaches
    // 0.9. That cap lies just above kFullFill, so a capped bar still counts as full.
    tapBtnProgressFill->fillAmount = std::clamp(tapBtnProgressFill->fillAmount + 0.15f, 0.0f, 0.9f);
    if (tapBtnProgressFill->fillAmount >= kFullFill) {
      SetShown(fireParticle, true);
      SetShown(RageEffectOfSize(), true);
    }
  }
  // The old drain has to stop first: two loops side by side, each with its own `last`, would take
  // off 0.5 a second instead of 0.25.
  StopCoroutine(reduceBarCo);
  reduceBarCo = StartCoroutine(reduceRepeatedly());
}

kg::Routine FightSceneController::reduceRepeatedly() {
  // 0.005 every 0.02 s is 0.25 a second. A wait of 0.02 s takes two frames at 60 a second, so
  // each step takes off what the time since the last one is worth: the rate holds at any
  // frame rate, and at the exact step time a step is the same 0.005.
  double last = kg::Time::time();
  while (canReduce && tapBtnProgressFill) {
    // The hold repeats on each pass that still finds the bar full. With steps of 0.033 s, 0.9
    // falls to about 0.892, holds for another half second, then falls to about 0.883 and the fire
    // goes out.
    if (tapBtnProgressFill->fillAmount >= kFullFill) {
      co_await kg::seconds(0.5);
      last = kg::Time::time();  // the hold at the top takes nothing
    }
    co_await kg::seconds(0.02);
    // Checked again because the pointer may have become null during the wait, after the loop
    // condition last looked at it.
    if (!tapBtnProgressFill) co_return;
    const double now = kg::Time::time();
    tapBtnProgressFill->fillAmount -= 0.25f * static_cast<float>(now - last);
    last = now;
    if (tapBtnProgressFill->fillAmount < kFullFill) {
      SetShown(fireParticle, false);
      SetShown(RageEffectOfSize(), false);
    }
    if (tapBtnProgressFill->fillAmount <= 0) canReduce = false;
  }
}

void FightSceneController::tapBtn() {
  if (tapBtnProgressFill) tapBtnProgressFill->fillAmount = 1;
  SetShown(RageEffectOfSize(), true);
  // Restarts the three seconds, so they count from the latest call and an earlier timer can't
  // empty the bar too soon.
  StopCoroutine(delayCo);
  delayCo = StartCoroutine(delayStop());
}

kg::Routine FightSceneController::delayStop() {
  co_await kg::seconds(3);
  if (tapBtnProgressFill) tapBtnProgressFill->fillAmount = 0;
  SetShown(RageEffectOfSize(), false);
}

void FightSceneController::showResultScreen(bool isWin, bool isChampion) {
  // Pays only if a clock is running. Unscaled time keeps slow motion from shortening the paid
  // period, and the sum is rounded down: 2.5 a second over 61.4 s is 153.5, which pays 153.
  if (idleSince >= 0) {
    const double seconds = std::max(0.0, kg::Time::unscaledTime() - idleSince);
    // Cleared as the pay is worked out, so a second call finds no clock and adds nothing.
    idleSince = -1;
    gymCredit = std::floor(PlayerController::IncomePerSecond() * seconds);
    if (gymCredit > 0 && GameUIManager::Instance) GameUIManager::Instance->AddEnergy(gymCredit);
    if (gymCreditTxt)
      gymCreditTxt->text =
          gymCredit > 0 ? "+" + CurrencyManager::Convert(gymCredit) + " gym pay while you fought"
                        : "";
  }
  if (ClientFightController* client = ClientFightController::instance) {
    kg::Transform& t = client->gameObject()->transform();
    t.SetLocalPosition({0.45f, isWin ? 0.2f : 0.58f, t.localPosition().z});
  }
  if (OpponentFightController* opponent = OpponentFightController::instance)
    opponent->gameObject()->SetActive(false);
  if (introFightUI) SetShown(introFightUI->parent(), false);
  // Done for a loss too: winUI's parent is shown whatever the outcome, and winUI itself only on a
  // win.
  if (winUI) SetShown(winUI->parent(), true);
  SetShown(fightSceneMap, false);
  // A loss returns here, so isChampion has no effect unless the match was won.
  if (!isWin) {
    SetShown(loseUI, true);
    return;
  }
  if (isChampion) {
    SetShown(championRibbon, true);
    SetShown(championFireWork, true);
  } else {
    SetShown(winRibbon, true);
    SetShown(winFireWork, true);
  }
  SetShown(winUI, true);
}

// The first hide starts the clock and a repeated hide keeps the earlier start. Showing the
// elements again drops the clock without paying for the time. The unset mark is -1 because 0 would
// be a valid time.
void FightSceneController::interactIdleElements(bool isShow) {
  for (kg::GameObject* go : idleElements) SetShown(go, isShow);
  if (!isShow && idleSince < 0)
    idleSince = kg::Time::unscaledTime();
  else if (isShow)
    idleSince = -1;
}

void FightSceneController::setReward(const std::string& reward) {
  if (rewardTxt) rewardTxt->text = reward;
}

// idleSince and the two routine handles are not visited, so a visitor sees the credit already
// worked out but not a clock still running.
void FightSceneController::Inspect(kg::FieldVisitor& v) {
  v.Field("introFightUI", introFightUI);
  v.Field("fightScene", fightScene);
  v.Field("screenCam", screenCam);
  v.Field("idleElements", idleElements);
  v.Field("fightBtn", fightBtn);
  v.Field("mainCanvas", mainCanvas);
  v.Field("tournamentCanvas", tournamentCanvas);
  v.Field("smallSizePlayers", smallSizePlayers);
  v.Field("bigSizePlayers", bigSizePlayers);
  v.Field("fightingUI", fightingUI);
  v.Field("countDownUI", countDownUI);
  v.Field("tapBtnProgressFill", tapBtnProgressFill);
  v.Field("smallRageEff", smallRageEff);
  v.Field("bigRageEff", bigRageEff);
  v.Field("canTap", canTap);
  v.Field("canReduce", canReduce);
  v.Field("PowerBtn", PowerBtn);
  v.Field("fireParticle", fireParticle);
  v.Field("fightSceneMap", fightSceneMap);
  v.Field("loseUI", loseUI);
  v.Field("winUI", winUI);
  v.Field("winRibbon", winRibbon);
  v.Field("championRibbon", championRibbon);
  v.Field("winFireWork", winFireWork);
  v.Field("championFireWork", championFireWork);
  v.Field("rewardTxt", rewardTxt);
  v.Field("gymCreditTxt", gymCreditTxt);
  v.Field("gymCredit", gymCredit);
}
