// GameUIManager: the body-part pages and their tabs, the match panel, the champion/exercise tab
// pair and the settings popup.
#include "frame/AudioManager.h"
#include "frame/Implementation.h"
#include "gym/ArmManager.h"
#include "gym/BodyManager.h"
#include "gym/DataManager.h"
#include "gym/GameUIManager.h"
#include "gym/GymController.h"
#include "gym/IdleElementsSwitch.h"
#include "gym/LegManager.h"
#include "gym/PlayerController.h"
#include "platform/motion/Tween.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Widgets.h"
#include "services/SendEventFirebase.h"

namespace {

// The strip's X that puts a part's page in the middle of the screen. The pages lie along the
// strip a screen's width apart (wider screens space them wider, so no neighbour shows at the
// sides); a strip without them, 1242 apart.
float StripX(const kg::GameObject* strip, BodyPart part) {
  const auto index = static_cast<size_t>(part);
  const auto& pages = strip->children();
  if (index < pages.size()) return -pages[index]->transform().localPosition().x;
  return -1242.0f * static_cast<float>(part);
}

}  // namespace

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
  bottom->transform().SetLocalPosition({StripX(bottom, part), p.y, 0});
}

void GameUIManager::DisplayButtonBodyPart(BodyPart bodyPart) {
  if (!bottom) return;
  const kg::Vector3 p = bottom->transform().localPosition();
  // The start-up load and the exercise list may open two tabs in one frame; the last one wins.
  kg::Tween::Kill(bottomTween);
  bottomTween = kg::Tween::LocalMove(bottom, {StripX(bottom, bodyPart), p.y, 0}, 0.5f).Id();
}

namespace {

template <class Manager>
void OpenTab(GameUIManager& hud, BodyPart part, void (*report)(int, int)) {
  Manager* m = Manager::Instance;
  if (m) m->ChangeExcercise();
  // Only a change of tab: the game reopens the open one by itself (at start, on a purchase).
  if (DataManager::Instance && DataManager::Instance->numPartOpening != static_cast<int>(part))
    AudioManager::PlayEffect(EffectSound::TabSwitch);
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

// The gym's idle elements hide through the switch the fight scene registers; without one (a scene
// with no arena) they stay as they are behind the panel.
void GameUIManager::ShowMatchPanel() {
  if (auto* stage = Implementation<IdleElementsSwitch>::Get()) stage->interactIdleElements(false);
  if (GymController* gym = GymController::Instance()) gym->ShowOrHideMatchInfoModels(true);
  SetShown(mainCanvas, false);
  AudioManager::PlayEffect(EffectSound::PopupOpen);
  SetShown(matchPanel, true);
}

void GameUIManager::HideMatchPanel() {
  if (auto* stage = Implementation<IdleElementsSwitch>::Get()) stage->interactIdleElements(true);
  if (PlayerController::Instance) PlayerController::Instance->playLastAnim();
  if (GymController* gym = GymController::Instance()) gym->ShowOrHideMatchInfoModels(false);
  AudioManager::PlayEffect(EffectSound::PopupClose);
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
  AudioManager::PlayEffect(EffectSound::TabSwitch);
  MirrorTabs(championSelectImg, excerciseSelectImg, -1);
  if (championSelectImg) championSelectImg->sprite = selectedPanel;
  if (excerciseSelectImg) excerciseSelectImg->sprite = notSelectedPanel;
  SetShown(championPanel, true);
  SetShown(excercisePanel, false);
}

void GameUIManager::ShowExcercisePanel() {
  if (excercisePanel && excercisePanel->activeInHierarchy()) return;
  AudioManager::PlayEffect(EffectSound::TabSwitch);
  MirrorTabs(championSelectImg, excerciseSelectImg, 1);
  if (championSelectImg) championSelectImg->sprite = notSelectedPanel;
  if (excerciseSelectImg) excerciseSelectImg->sprite = selectedPanel;
  SetShown(championPanel, false);
  SetShown(excercisePanel, true);
}

void GameUIManager::ShowSettingsPopup() {
  AudioManager::PlayEffect(EffectSound::PopupOpen);
  SetShown(settingsPopup, true);
}

void GameUIManager::HideSettingsPopup() {
  AudioManager::PlayEffect(EffectSound::PopupClose);
  SetShown(settingsPopup, false);
}
