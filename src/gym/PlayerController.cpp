/*
 * Runs the trained character's workout loop, boosts, camera drag and poses. The Animator's speed
 * is the shared clock: ChangeAnimSpeed computes it from the open panel, speedBoost and isTap, so
 * code that flips isTap calls it right afterwards. MoneyGain reads that speed anew for each
 * repetition, pays for the one just finished and launches MoneyFly, which draws its flying money
 * from a pool of parked copies. PlayWorkoutAnim turns an exercise and the weight level into pose,
 * trigger and machine, and stores the trigger in lastAnim for playLastAnim. Start must find anim
 * set, because MoneyGain divides by its speed without a null check.
 */
#include "gym/PlayerController.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "frame/AudioManager.h"
#include "frame/Implementation.h"
#include "gym/ArmManager.h"
#include "gym/BodyManager.h"
#include "gym/DataManager.h"
#include "gym/GameUIManager.h"
#include "gym/GymController.h"
#include "gym/LegManager.h"
#include "gym/TutorialSteps.h"
#include "platform/base/FieldVisitor.h"
#include "platform/base/NumberText.h"
#include "platform/input/Input.h"
#include "platform/motion/Animator.h"
#include "platform/motion/Tween.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Widgets.h"
#include "ui/UIAnimations.h"

namespace {

// The panel whose speed sets the pace: 2 body, 1 leg, anything else arm.
PartManager* OpenPanel() {
  // Without a DataManager the arm panel counts as open. The chosen panel's Instance may still be
  // null, and both callers then use speed 0.
  const int open = DataManager::Instance ? DataManager::Instance->numPartOpening : 0;
  if (open == 2) return BodyManager::Instance;
  if (open == 1) return LegManager::Instance;
  return ArmManager::Instance;
}

// Upgrade levels per machine stage (GameUIManager.levelUp, 10 unless the scene sets another).
int LevelsPerStage() {
  const int n = GameUIManager::Instance ? GameUIManager::Instance->levelUp : 10;
  // The stage in PlayWorkoutAnim is an integer division by this value, so zero must never get out
  // of here.
  if (n < 1)
    throw std::logic_error("GameUIManager.levelUp is " + std::to_string(n) +
                           ": the weight stage divides by it; set a positive value in the scene");
  return n;
}

// With no current event system the pointer counts as off the interface, so taps and drags still
// work.
bool PointerOverInterface() {
  const kg::EventSystem* es = kg::EventSystem::Current();
  return es && es->IsPointerOverGameObject();
}

// A missing object, child or Text all end in null, so callers need a single check.
kg::Text* FirstChildText(kg::GameObject* go) {
  kg::GameObject* child = go ? go->GetChild(0) : nullptr;
  return child ? child->GetComponent<kg::Text>() : nullptr;
}

// A copy of `templ` that shows: templates wait inactive, their copies must not.
kg::GameObject* ShownCopy(kg::GameObject* templ, kg::GameObject* parent) {
  kg::GameObject* copy = kg::Engine::Current().Instantiate(*templ, parent);
  if (!copy->activeSelf()) copy->SetActive(true);
  return copy;
}

}  // namespace

// A part whose manager is missing adds nothing. A sum of 2.5 gives 2, and 3.5 gives 4.
double PlayerController::Income() {
  // Summed as floats in this order, then rounded halves to even (the default rounding mode).
  float sum = 0;
  if (LegManager::Instance) sum += LegManager::Instance->getTotalIncome();
  if (ArmManager::Instance) sum += ArmManager::Instance->getTotalIncome();
  if (BodyManager::Instance) sum += BodyManager::Instance->getTotalIncome();
  return std::nearbyint(static_cast<double>(sum));
}

double PlayerController::BasePace() {
  const PartManager* panel = OpenPanel();
  return panel ? panel->animSpeed : 0;
}

// A repetition at pace p lasts 3 / p seconds, hence the division. Income 120 at pace 1.5 is paid
// each 2 s, which is 120 * 1.5 / 3 = 60 a second.
double PlayerController::IncomePerSecond() {
  return Income() * BasePace() / 3;
}

// The speed is rebuilt from its parts and not added to, so repeated calls cannot stack a boost.
// With panel speed 1, speedBoost 0 and speedTap 2, a tap raises it from 1 to 3 and a repetition
// shrinks from 3 s to 1 s.
void PlayerController::ChangeAnimSpeed() {
  if (!anim) return;
  const PartManager* panel = OpenPanel();
  const float base = panel ? panel->animSpeed : 0;
  anim->speed = base + speedBoost + (isTap ? speedTap : 0);
}

// The running loop is stopped first; two loops side by side would pay each repetition twice. The
// time already spent in the current repetition is lost.
void PlayerController::StartMoneyGain() {
  StopCoroutine(moneyGainCo);
  moneyGainCo = StartCoroutine(MoneyGain());
}

// The first pass skips the payout, so a repetition is paid after its wait and a restart alone
// earns nothing.
kg::Routine PlayerController::MoneyGain() {
  for (bool first = true;; first = false) {
    if (!first) {
      if (GameUIManager* hud = GameUIManager::Instance) hud->AddEnergy(Income());
      AudioManager::PlayEffect(EffectSound::CoinLand);
      if (moneyCount && moneyCount->gameObject()->activeInHierarchy()) moneyCount->scalingToShow();
      if (GameUIManager* hud = GameUIManager::Instance) hud->gainEXP(25);
    }
    // An inactive character ends the loop, and playLastAnim is what starts a new one. The test
    // comes after the payout, so the repetition just finished is still paid.
    if (!gameObject()->activeInHierarchy()) co_return;
    // The money lands 0.8 s after it takes off, at the moment of the matching payout.
    StartCoroutine(MoneyFly(3 / anim->speed - 0.8f));
    // The length is fixed when the wait begins: a boost that starts or ends midway changes the
    // next repetition, not this one.
    co_await kg::seconds(3 / anim->speed);
  }
}

// The delay is the repetition's length less the 0.8 s flight: at speed 1 it is 3 - 0.8 = 2.2 s.
kg::Routine PlayerController::MoneyFly(float delay) {
  co_await kg::seconds(delay);
  if (!moneyEffect || !startPosMoneyMoveTo) co_return;
  kg::GameObject* copy = TakeMoneyCopy(startPosMoneyMoveTo->parent());
  // Copying the local position works because the copy was given the same parent as the start
  // marker.
  copy->transform().SetLocalPosition(startPosMoneyMoveTo->transform().localPosition());
  if (moneyCount) {
    // The counter's position is read once at take-off, so a counter that moves during the flight
    // is not followed.
    const kg::Vector3 counter = moneyCount->transform()->position();
    kg::Tween::Move(copy, {counter.x, counter.y - 380, 0}, 0.8f).OnComplete([this, copy] {
      // The character may have gone while the money flew.
      if (Instance == this) {
        // The test above only compares pointer values, so it holds even when this component is
        // already destroyed. Members such as parkedMoney may be touched in this branch alone.
        ParkMoneyCopy(copy);
      } else {
        kg::Engine::Current().Destroy(copy);
      }
    });
  }
  // Written on each flight, since a reused copy still carries the amount of its last one.
  if (kg::Text* t = FirstChildText(copy)) t->text = kg::NumberText::Format(Income());
}

// Takes the most recently parked copy that is still usable, or makes a new one when none is left.
// The caller must have checked moneyEffect, which is followed here at once.
kg::GameObject* PlayerController::TakeMoneyCopy(kg::GameObject* parent) {
  kg::GameObject* parking = moneyEffect->parent();
  std::vector<kg::GameObject*>& parked = parkedMoney;
  while (!parked.empty()) {
    kg::GameObject* copy = parked.back();
    // Removed before it is examined, so a stale pointer leaves the list for good and the loop must
    // end.
    parked.pop_back();
    // Only a copy still parked is taken: pointers are compared before one is followed.
    if (!parking) break;
    const auto& here = parking->children();
    // The order of the two tests matters: destroyPending is called only on a pointer just found
    // among the parking place's children.
    if (std::find(here.begin(), here.end(), copy) == here.end() || copy->destroyPending()) continue;
    copy->SetParent(parent);
    copy->SetActive(true);
    return copy;
  }
  return ShownCopy(moneyEffect, parent);
}

void PlayerController::ParkMoneyCopy(kg::GameObject* copy) {
  kg::GameObject* parking = moneyEffect ? moneyEffect->parent() : nullptr;
  if (!parking || copy->destroyPending()) {
    kg::Engine::Current().Destroy(copy);
    return;
  }
  // Hidden before it changes parent, so it never shows at the parking place. The parent has to be
  // the template's own, because TakeMoneyCopy accepts only copies it finds there.
  copy->SetActive(false);
  copy->SetParent(parking);
  parkedMoney->push_back(copy);
}

void PlayerController::OnMouseDown() {
  if (PointerOverInterface()) return;
  // Set only for a press that begins off the interface. OnMouseDrag requires it, so a swipe that
  // starts on a button does not turn the camera.
  isDragging = true;
  const kg::Vector2 p = kg::Input::mousePosition();
  fingerUpPos = fingerDownPos = {p.x, p.y, 0};
}

void PlayerController::OnMouseDrag() {
  if (!isDragging || PointerOverInterface() || !screenCam) return;
  const kg::Vector2 p = kg::Input::mousePosition();
  fingerDownPos = {p.x, p.y, 0};
  // Previous minus current: x going from 100 to 115 gives -15 and a step of +rotateSpeed.
  const float dx = fingerUpPos.x - fingerDownPos.x;
  const kg::Vector3 euler = screenCam->transform().localEulerAngles();
  float yaw = euler.y;
  // Angles just below 360 are turned into negative ones. A yaw of 358 becomes -2; left alone, the
  // clamp would make it 5 and swing the rig to the other side.
  if (yaw > 300) yaw -= 360;
  float step = 0;
  // Moves of up to 10 pixels per event leave the step at 0. The tween is still replaced, with the
  // present yaw as its target, so a slowing drag halts the turn.
  if (dx < -10) step = rotateSpeed;
  if (dx > 10) step = -rotateSpeed;
  const float newYaw = std::clamp(yaw + step, -5.0f, 5.0f);
  // Only the latest turn moves the rig; an older one would pull it back.
  kg::Tween::Kill(camTween);
  camTween =
      kg::Tween::LocalRotate(screenCam, {euler.x, newYaw, 0}, 0.5f).SetEase(kg::Ease::OutExpo).Id();
  // Makes the next dx the distance since this event, not since the press.
  fingerUpPos = fingerDownPos;
}

void PlayerController::OnMouseUp() {
  isDragging = false;
}

void PlayerController::OnMouseUpAsButton() {
  isDragging = false;
  if (!PointerOverInterface()) AudioManager::PlayEffect(EffectSound::Tap);
  // The sound above plays for any tap off the interface, but a tap during a boost neither extends
  // nor restarts it.
  if (PointerOverInterface() || isTap) return;
  isTap = true;
  if (tapEffOnPlayer && !tapEffOnPlayer->activeSelf()) tapEffOnPlayer->SetActive(true);
  ChangeAnimSpeed();
  // playLastAnim can clear isTap while TapExpire is still waiting. That leftover routine would end
  // the new boost early.
  StopCoroutine(coTapExpire);
  coTapExpire = StartCoroutine(TapExpire());
  // The tutorial's first step asks for exactly this tap.
  if (TutorialSteps* tutorial = Implementation<TutorialSteps>::Get())
    tutorial->OnStepControlUsed(0);
}

kg::Routine PlayerController::TapExpire() {
  co_await kg::seconds(1.5);
  isTap = false;
  ChangeAnimSpeed();
  if (tapEffOnPlayer) tapEffOnPlayer->SetActive(false);
}

// A pending TapExpire is stopped too, or it would cut the 30 s short after at most 1.5 s. isTap
// stays true throughout, so taps meanwhile add nothing.
void PlayerController::EnergyRewardAutoTap() {
  StopCoroutine(coTapExpire);
  StopCoroutine(coAutoTap);
  isTap = true;
  ChangeAnimSpeed();
  coAutoTap = StartCoroutine(AutoTapExpire());
}

kg::Routine PlayerController::AutoTapExpire() {
  co_await kg::seconds(30);
  isTap = false;
  ChangeAnimSpeed();
}

// Works in two passes: the first switch opens the part's tab and reads its weight level, the
// second derives trigger, machine and pose from that level.
void PlayerController::PlayWorkoutAnim(Exercises exercise) {
  kg::Transform& t = gameObject()->transform();
  const kg::Vector3 euler = t.localEulerAngles();
  GameUIManager* hud = GameUIManager::Instance;

  BodyPart part = BodyPart::Arm;
  int level = 0;
  switch (exercise) {
    case Exercises::Arm1:
    case Exercises::Arm2:
    case Exercises::Arm3:
      if (hud) hud->OnClickButtonArm();
      level = ArmManager::Instance ? ArmManager::Instance->levelWeight : 1;
      break;
    case Exercises::Leg1:
    case Exercises::Leg2:
    case Exercises::Leg3:
      part = BodyPart::Leg;
      if (hud) hud->OnClickButtonLeg();
      level = LegManager::Instance ? LegManager::Instance->levelWeight : 1;
      break;
    case Exercises::Body1:
      part = BodyPart::Body;
      if (hud) hud->OnClickButtonBody();
      level = BodyManager::Instance ? BodyManager::Instance->levelWeight : 1;
      break;
    case Exercises::ComingSoon:
      break;
  }
  // With 10 levels per stage, levels 1 to 10 give stage 1 and level 11 gives (11 + 9) / 10 = 2.
  // ComingSoon keeps level 0, hence stage 0, which its clamp below lifts to 1.
  const int stage = (level + 9) / LevelsPerStage();

  // The show helper only switches pieces on, so another exercise's pieces must go off first. Leg2
  // and Leg3 pass through here as well and get theirs back in the second switch.
  if (exercise != Exercises::Leg1)
    for (kg::GameObject* piece : legMachineObjects)
      if (piece) piece->SetActive(false);
  if (exercise != Exercises::Arm3)
    for (kg::GameObject* piece : arm3MachineObjects)
      if (piece) piece->SetActive(false);

  auto show = [](const std::vector<kg::GameObject*>& pieces, int count) {
    for (int i = 0; i < count && i < static_cast<int>(pieces.size()); ++i)
      if (pieces[i]) pieces[i]->SetActive(true);
  };

  std::string trigger;
  int machine = 0;
  float yaw = 0;
  kg::Vector3 position;
  switch (exercise) {
    case Exercises::Arm1:
    case Exercises::Arm2: {
      // Arm1 and Arm2 end alike: the weight stage, not the exercise asked for, picks the clip and
      // machine.
      const int n = std::clamp(stage, 1, 2);
      trigger = "Arm" + std::to_string(n);
      machine = n - 1;
      yaw = 230;
      position = {-0.34f, 0, -6.59f};
      break;
    }
    case Exercises::Arm3:
      trigger = "Arm3";
      machine = 2;
      yaw = 66.6f;
      position = {-0.34f, 0, -6.59f};
      show(arm3MachineObjects, level < 25 ? 2 : level < 28 ? 4 : 6);
      break;
    case Exercises::Leg1:
    case Exercises::Leg2:
    case Exercises::Leg3:
      trigger = "Leg1";
      machine = 0;
      yaw = 40;
      position = {-0.4f, 0, -6.4f};
      // One more piece for each ten levels: level 10 shows one, level 11 two, level 41 and above
      // five.
      show(legMachineObjects, std::clamp((level - 1) / 10 + 1, 1, 5));
      break;
    case Exercises::Body1:
      // Two clips taking turns every 5 levels; three machines, one per weight stage.
      trigger = "Body" + std::to_string(((level - 1) / 5) % 2 + 1);
      // Stages cycle through the machines: at 10 levels per stage, level 25 is stage 3 and machine
      // 2, level 31 is stage 4 and machine 0 again. Stage 0, possible when levelUp exceeds 10, is
      // caught by the clamp.
      machine = std::clamp((stage - 1) % 3 + 1, 1, 3) - 1;
      yaw = 210;
      position = {-0.52f, 0, -6.71f};
      break;
    case Exercises::ComingSoon:
      trigger = "Arm1";
      machine = std::clamp(stage, 1, 2) - 1;
      yaw = 210;
      position = {-0.6f, 0, -6.87f};
      break;
  }
  t.SetLocalPosition(position);
  // Only the yaw is replaced; the tilt read at the start is kept.
  t.SetLocalEulerAngles({euler.x, yaw, euler.z});

  // Choosing the same clip again does not restart it.
  if (trigger != lastAnim) {
    if (anim) anim->SetTrigger(trigger);
    lastAnim = trigger;
  }
  // Called even when the trigger is unchanged, since the machine can differ: with 10 levels per
  // stage, body levels 1 and 11 both play Body1, on machines 0 and 1.
  if (GymController* gym = GymController::Instance()) gym->changeMachine(machine, part);
}

// Fires the stored trigger unconditionally, unlike PlayWorkoutAnim. The boost is cleared before
// the payout loop restarts, so the first repetition is timed at the unboosted speed.
void PlayerController::playLastAnim() {
  if (anim && !lastAnim.empty()) anim->SetTrigger(lastAnim);
  if (isTap) {
    isTap = false;
    ChangeAnimSpeed();
    if (tapEffOnPlayer) tapEffOnPlayer->SetActive(false);
    gameObject()->SetActive(true);
  }
  if (moneyCount) moneyCount->transform()->SetLocalScale(moneyCount->scaleToPos);
  StartMoneyGain();
}

void PlayerController::createLevelUpEffect() {
  if (!levelUpEffect || !levelUpPos) return;
  // Only x and z come from the marker; the effect is placed at height 0.
  const kg::Vector3 at = levelUpPos->transform().position();
  kg::GameObject* copy =
      kg::Engine::Current().Instantiate(*levelUpEffect, nullptr, {at.x, 0, at.z});
  if (!copy->activeSelf()) copy->SetActive(true);
}

void PlayerController::AnimEnergy() {
  if (!startPosMoneyMoveTo) return;
  kg::Engine& engine = kg::Engine::Current();
  if (energyTemplate) {
    kg::GameObject* burst = ShownCopy(energyTemplate, startPosMoneyMoveTo);
    burst->transform().SetLocalPosition({0, 0, 0});
    engine.Destroy(burst, 1.5);
  }
  if (!textMoneyTemplate) return;
  kg::GameObject* text = ShownCopy(textMoneyTemplate, startPosMoneyMoveTo);
  text->transform().SetLocalPosition({0, 0, 0});
  if (posMoneyMoveTo)
    kg::Tween::Move(text, posMoneyMoveTo->transform().position(), 1.2f).SetEase(kg::Ease::InCubic);
  if (kg::GameObject* label = text->GetChild(0)) {
    // The target is white with zero alpha, so the tweens shift the tint as well as the opacity.
    const kg::Color fade{1, 1, 1, 0};
    if (auto* t = label->GetComponent<kg::Text>()) {
      kg::Tween::GraphicColor(t, fade, 0.5f).SetDelay(0.8f);
      if (partExcercise >= 1 && partExcercise <= 3) t->text = kg::NumberText::Format(Income());
    }
    if (auto* o = label->GetComponent<kg::Outline>())
      kg::Tween::OutlineColor(o, fade, 0.5f).SetDelay(0.8f);
  }
  // Equal to the move's 1.2 s, so the text goes as it arrives; change the two together.
  engine.Destroy(text, 1.2);
}

void PlayerController::Awake() {
  instanceSlot.Register(this);
}

void PlayerController::OnEnable() {
  instanceSlot.Register(this);
}

void PlayerController::Start() {
  if (!anim)
    throw std::logic_error("PlayerController on '" + gameObject()->Path() +
                           "': anim is not set; the workout clock is the character's Animator "
                           "(set it in the scene builder)");
  // These replace whatever the scene gave the two fields.
  speedBoost = 0;
  speedTap = 2;
  StartMoneyGain();
}

void PlayerController::OnDestroy() {
  instanceSlot.Release();
}

// Routine handles, camTween and parkedMoney are not listed: they are run-time state.
void PlayerController::Inspect(kg::FieldVisitor& v) {
  v.Field("anim", anim);
  v.Field("energyTemplate", energyTemplate);
  v.Field("textMoneyTemplate", textMoneyTemplate);
  v.Field("isTap", isTap);
  v.Field("speedBoost", speedBoost);
  v.Field("speedTap", speedTap);
  v.Field("isFirstTap", isFirstTap);
  v.Field("partExcercise", partExcercise);
  v.Field("startPosMoneyMoveTo", startPosMoneyMoveTo);
  v.Field("posMoneyMoveTo", posMoneyMoveTo);
  v.Field("moneyCount", moneyCount);
  v.Field("moneyEffect", moneyEffect);
  v.Field("legMachineObjects", legMachineObjects);
  v.Field("arm3MachineObjects", arm3MachineObjects);
  v.Field("screenCam", screenCam);
  v.Field("tapEffOnPlayer", tapEffOnPlayer);
  v.Field("levelUpEffect", levelUpEffect);
  v.Field("levelUpPos", levelUpPos);
  v.Field("fingerUpPos", fingerUpPos);
  v.Field("fingerDownPos", fingerDownPos);
  v.Field("rotateSpeed", rotateSpeed);
  v.Field("isDragging", isDragging);
  v.Field("lastAnim", lastAnim);
}
