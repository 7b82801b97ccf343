/*
 * Leads a new player through the tutorial by one counter, tutorialStep, read from the save at
 * start. When OnStepControlUsed names the current step, OnClickTapPlayer raises it and
 * StartTurorial sends the trainer out, queues the next hint and lets delayed routines bring back
 * first the trainer, then the step's panel. Each of the four routine handles is stopped before it
 * is started again, so an older wait cannot act on a newer step.
 */
#include "story/TutorialManager.h"

#include <string>

#include "clients/ClientsController.h"
#include "frame/SaveKeys.h"
#include "gym/ArmManager.h"
#include "gym/GameUIManager.h"
#include "gym/PlayerController.h"
#include "platform/base/FieldVisitor.h"
#include "platform/motion/Animator.h"
#include "platform/motion/Tween.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Widgets.h"
#include "story/TypeWriterEffect.h"
#include "ui/UIAnimations.h"

namespace {

constexpr float kLoadWait = 0.6f;        // seconds from load (or ShowTrainer) to the panel
constexpr float kTransitionWait = 2.0f;  // seconds from a step's end to the next hint
constexpr float kSlide = 1.0f;           // seconds of every trainer move, real time
constexpr float kTrainerInX = 135;
constexpr float kTrainerOutX = 1240;
// Steps 4 and 5 bring the trainer in from the left, from -1225 to -123; the others move him to
// 135. HideTrainer sends him to 1240 on the right in either case.
constexpr float kTrainerLeftStartX = -1225;
constexpr float kTrainerLeftInX = -123;
constexpr float kMatchInfoY = 383;
constexpr float kNewClientY = 300;
constexpr int kMatchInfoStep = 4;
constexpr int kNewClientStep = 5;
constexpr int kLastPopupStep = 6;  // the offline popup stays hidden up to here
constexpr double kTapReward = 60;
constexpr float kRevealSeconds = 0.5f;

}  // namespace

const std::array<const char*, TutorialManager::kHintCount>& TutorialManager::Hints() {
  static const std::array<const char*, kHintCount> hints{
      "Tap To Speed Up!",
      "Tap To Upgrade Weight Barbell",
      "Tap To Upgrade Speed",
      "Tap To Upgrade Excercise",
      "Tap to see who you're up against next match",
      "Tap to see new clients",
  };
  return hints;
}

void TutorialManager::Awake() {
  // OnDestroy releases the same two slots; one added here needs its release there.
  instanceSlot.Register(this);
  stepsSlot.Register(this);
}

void TutorialManager::OnDestroy() {
  instanceSlot.Release();
  stepsSlot.Release();
}

void TutorialManager::Start() {
  LoadTutorial();
}

// Null means the hints are over: LoadTutorial and StartTurorial both answer it by hiding the
// trainer and his screens.
const char* TutorialManager::HintOf(int step) {
  if (step < 0 || step >= kHintCount) return nullptr;
  return Hints()[static_cast<size_t>(step)];
}

// The order must match Hints: step 2 pairs tutorialSpeed with "Tap To Upgrade Speed".
kg::GameObject* TutorialManager::PanelOf(int step) const {
  switch (step) {
    case 0:
      return startPanel;
    case 1:
      return tutorialWeight;
    case 2:
      return tutorialSpeed;
    case 3:
      return tutorialExercise;
    case 4:
      return tutorialMatchInfo;
    case 5:
      return tutorialNewClient;
    default:
      return nullptr;
  }
}

void TutorialManager::HideEverything() {
  if (trainer) trainer->gameObject()->SetActive(false);
  SetShown(blackScreen, false);
  SetShown(mask, false);
}

void TutorialManager::LoadTutorial() {
  if (dialogueArrow) dialogueArrow->MoveArrowDialougeUpAndDown();
  tutorialStep = SaveKeys::Read(SaveKeys::tutorialStep);
  const int step = tutorialStep;
  // Steps 0 to 3 come this way whatever the flag says. From step 4 on, a flag of 1 is needed:
  // without it step 4 goes through StartTurorial and later steps hide everything.
  if (step < kMatchInfoStep || SaveKeys::Read(SaveKeys::FirstNewClientTutorial) == 1) {
    if (const char* hint = HintOf(step)) {
      // Step 0 has no trainer; its text is revealed on the start panel by tutorialStepAfterDelay.
      if (step != 0) {
        if (TypeWriterEffect* typer = TypeWriterEffect::instance)
          typer->startShowingText(trainerText, hint, kLoadWait);
        ShowTrainer();
      }
    } else {
      // Past the hints there is nothing to say: the trainer and his screen stay away.
      HideEverything();
    }
    StartStepRoutine(kLoadWait);
  } else if (step == kMatchInfoStep) {
    if (trainer) trainer->gameObject()->SetActive(true);
    SetShown(mask, true);
    StartTurorial();
  } else {
    HideEverything();
  }
  if (step <= kLastPopupStep && GameUIManager::Instance)
    SetShown(GameUIManager::Instance->popupOffline, false);
}

void TutorialManager::OnClickTapPlayer() {
  // The panel of the step being left goes with it; the next step shows its own.
  SetShown(PanelOf(tutorialStep), false);
  ++tutorialStep;
  SetShown(startPanel, false);

  PlayerController* player = PlayerController::Instance;
  const float armSpeed = ArmManager::Instance ? ArmManager::Instance->animSpeed : 0;
  if (player) {
    // The raise is added to the arm's pace: a speedTap of 2 over an animSpeed of 1 gives 3.
    if (player->anim) player->anim->speed = player->speedTap + armSpeed;
    player->isFirstTap = true;
  }
  StartTurorial();
  StopCoroutine(speedResetCo);
  // The routine takes the animator's speed at its start as the one to hold, so the raise above
  // must come first. A further tap replaces the running reset and begins the two seconds again.
  speedResetCo = StartCoroutine(ResetSpeedAfterDelay());
  if (GameUIManager::Instance) GameUIManager::Instance->AddEnergy(kTapReward);
}

kg::Routine TutorialManager::ResetSpeedAfterDelay() {
  // The raise holds for the whole wait: the character's own tap boost ends sooner and would
  // otherwise drop the pace before its time.
  PlayerController* player = PlayerController::Instance;
  const float raised = player && player->anim ? player->anim->speed : 0;
  const double end = kg::Time::time() + kTransitionWait;
  while (kg::Time::time() < end) {
    co_await kg::nextFrame();
    // Fetched again after each frame, since the character may have changed or gone during the
    // wait.
    player = PlayerController::Instance;
    if (player && player->anim && kg::Time::time() < end) player->anim->speed = raised;
  }
  // Read at the end, so an arm speed changed during the wait is the one restored.
  if (player && player->anim)
    player->anim->speed = ArmManager::Instance ? ArmManager::Instance->animSpeed : 0;
}

void TutorialManager::StartTurorial() {
  HideTrainer();
  const char* hint = HintOf(tutorialStep);
  if (!hint) {
    // A transition still waiting would otherwise bring the trainer back after the last hint.
    StopCoroutine(transitionCo);
    HideEverything();
    return;
  }
  // The text gets the same two-second wait as the trainer, so typing does not begin while he is
  // still away.
  if (TypeWriterEffect* typer = TypeWriterEffect::instance)
    typer->startShowingText(trainerText, hint, kTransitionWait);
  StopCoroutine(transitionCo);
  transitionCo = StartCoroutine(ShowTrainerAfterDelay());
}

// With game time at normal speed, the trainer sets off 2.0 seconds after the step's end, the panel
// opens at 2.6 and he arrives at 3.0.
kg::Routine TutorialManager::ShowTrainerAfterDelay() {
  co_await kg::seconds(kTransitionWait);
  ShowTrainer();
  StartStepRoutine(kLoadWait);
}

void TutorialManager::showTutorialStep() {
  StartStepRoutine(kLoadWait);
}

void TutorialManager::StartStepRoutine(float wait) {
  StopCoroutine(currentCo);
  currentCo = StartCoroutine(tutorialStepAfterDelay(wait));
}

kg::Routine TutorialManager::tutorialStepAfterDelay(float wait) {
  co_await kg::seconds(wait);
  SetShown(blackScreen, false);
  // Read after the wait, so if the step has moved on meanwhile, the panel of the newer step is
  // shown.
  const int step = tutorialStep;
  if (step == 0) {
    SetShown(startPanel, true);
    if (textTutTap) kg::Tween::TextReveal(textTutTap, Hints()[0], kRevealSeconds, true);
  } else if (step >= 1 && step <= kNewClientStep) {
    SetShown(PanelOf(step), true);
  } else if (step > kNewClientStep) {
    SetShown(mask, false);
  }
  if (step <= kLastPopupStep && GameUIManager::Instance)
    SetShown(GameUIManager::Instance->popupOffline, false);
}

void TutorialManager::ShowTrainer() {
  if (tutorialStep == 0) return;
  SetShown(blackScreen, true);
  if (!trainer) return;
  const kg::Vector3 p = trainer->transform()->localPosition();
  if (tutorialStep == kMatchInfoStep || tutorialStep == kNewClientStep) {
    // The first child is taken as the picture, so the child order in the scene matters. A scale of
    // -1 mirrors that child alone and leaves the trainer object as it is.
    if (kg::GameObject* picture = trainer->gameObject()->GetChild(0))
      picture->transform().SetLocalScale({-1, 1, 1});
    const float y = tutorialStep == kMatchInfoStep ? kMatchInfoY : kNewClientY;
    // Placed at the left edge in one jump: HideTrainer left him on the right, and without this he
    // would slide across the whole screen.
    trainer->transform()->SetLocalPosition({kTrainerLeftStartX, y, p.z});
    trainer->moveTo({kTrainerLeftInX, y, p.z}, kSlide);
  } else {
    trainer->moveTo({kTrainerInX, p.y, p.z}, kSlide);
  }
}

void TutorialManager::HideTrainer() {
  if (trainer) {
    const kg::Vector3 p = trainer->transform()->localPosition();
    trainer->moveTo({kTrainerOutX, p.y, p.z}, kSlide);
  }
  StopCoroutine(blackScreenCo);
  blackScreenCo = StartCoroutine(BlackScreenOffAfterDelay());
}

kg::Routine TutorialManager::BlackScreenOffAfterDelay() {
  // Must stay shorter than the two-second transition, or it would switch off the black screen that
  // ShowTrainer has just put up for the next hint.
  co_await kg::seconds(kLoadWait);
  SetShown(blackScreen, false);
}

bool TutorialManager::checkIfPlayerReachedLevel3() const {
  const int client = ClientsController::instance ? ClientsController::instance->currentClientID
                                                 : SaveKeys::Read(SaveKeys::lastClientID);
  // Only the sum counts, and it must be at least 9: levels 3, 3, 3 pass, and so do 7, 1, 1, while
  // 3, 3, 2 do not.
  const int sum = SaveKeys::Read(SaveKeys::levelArmExercise, client) +
                  SaveKeys::Read(SaveKeys::levelArmSpeed, client) +
                  SaveKeys::Read(SaveKeys::levelArmWeight, client);
  return sum > 8;
}

// Using one control twice advances one step only: after step 2 has been used the counter is 3, and
// a second call with 2 returns at once.
void TutorialManager::OnStepControlUsed(int step) {
  // Before the first run the step is the scene's value, not the player's.
  if (!started() || tutorialStep != step) return;
  OnClickTapPlayer();
}

void TutorialManager::Inspect(kg::FieldVisitor& v) {
  v.Field("tutorialStep", tutorialStep);
  v.Field("startPanel", startPanel);
  v.Field("tutorialWeight", tutorialWeight);
  v.Field("tutorialSpeed", tutorialSpeed);
  v.Field("tutorialExercise", tutorialExercise);
  v.Field("tutorialLevel", tutorialLevel);
  v.Field("tutorialMatchInfo", tutorialMatchInfo);
  v.Field("tutorialNewClient", tutorialNewClient);
  v.Field("textTutTap", textTutTap);
  v.Field("textTutWeight", textTutWeight);
  v.Field("textTutSpeed", textTutSpeed);
  v.Field("textTutExercise", textTutExercise);
  v.Field("textTutLevel", textTutLevel);
  v.Field("mask", mask);
  v.Field("trainer", trainer);
  v.Field("trainerText", trainerText);
  v.Field("blackScreen", blackScreen);
  v.Field("dialogueArrow", dialogueArrow);
  auto routine = static_cast<int64_t>(currentCo->id);
  v.Field("currentCo", routine);
}
