#pragma once

#include <string>
#include <vector>

#include "gym/Exercises.h"
#include "platform/base/EmptyOnCopy.h"
#include "platform/base/Math.h"
#include "platform/base/StaticInstance.h"
#include "platform/input/MouseHandler.h"
#include "platform/scene/Component.h"
#include "platform/time/Routine.h"

namespace kg {
class Animator;
class GameObject;
}  // namespace kg
class UIAnimations;

// The trained character. His workout animation is the gym's clock: one repetition lasts
// 3 / anim->speed seconds and pays the summed income of the three body parts and 25 EXP.
// Tapping him boosts the pace for 1.5 s; dragging across him turns the camera rig a little.
class PlayerController : public kg::Component, public kg::IMouseHandler {
  KG_COMPONENT(PlayerController)

 public:
  // Set in Awake and again in every OnEnable; null once this component is destroyed.
  static inline PlayerController* Instance = nullptr;

  // Scene references; every use skips a null one.
  kg::Animator* anim = nullptr;
  kg::GameObject* energyTemplate = nullptr;
  kg::GameObject* textMoneyTemplate = nullptr;  // first child carries a Text and an Outline
  bool isTap = false;                           // a tap or reward boost is running
  float speedBoost = 0;
  float speedTap = 2;
  bool isFirstTap = false;  // the tutorial's flag; nothing here reads it
  int partExcercise = 0;    // 1, 2 or 3: AnimEnergy writes the income into its text
  kg::GameObject* startPosMoneyMoveTo = nullptr;
  kg::GameObject* posMoneyMoveTo = nullptr;
  UIAnimations* moneyCount = nullptr;
  kg::GameObject* moneyEffect = nullptr;            // first child carries a Text
  std::vector<kg::GameObject*> legMachineObjects;   // up to 5, shown by weight stage
  std::vector<kg::GameObject*> arm3MachineObjects;  // up to 6, shown in pairs
  kg::GameObject* screenCam = nullptr;
  kg::GameObject* tapEffOnPlayer = nullptr;
  kg::GameObject* levelUpEffect = nullptr;
  kg::GameObject* levelUpPos = nullptr;
  kg::Vector3 fingerUpPos{};    // pointer at the previous drag event, screen pixels
  kg::Vector3 fingerDownPos{};  // pointer at the current drag event
  float rotateSpeed = 1.5f;     // degrees per drag step
  bool isDragging = false;
  // A copy runs none of the original's routines or tweens.
  kg::EmptyOnCopy<kg::RoutineHandle> coTapExpire;
  std::string lastAnim;
  kg::EmptyOnCopy<kg::RoutineHandle> moneyGainCo;
  // The 30-s reward boost; a second reward stops the first one's routine so it cannot end the
  // new boost early.
  kg::EmptyOnCopy<kg::RoutineHandle> coAutoTap;

  void ChangeAnimSpeed();
  void EnergyRewardAutoTap();
  void PlayWorkoutAnim(Exercises exercise);
  void playLastAnim();
  void createLevelUpEffect();
  void AnimEnergy();

  // Income of one repetition: the three parts' incomes summed, rounded halves to even.
  static double Income();
  // The workout's base pace: the open panel's speed, without the boosts of a tap or a video.
  static double BasePace();
  // What the gym pays a second at the base pace: Income() x BasePace() / 3.
  static double IncomePerSecond();

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;
  void Inspect(kg::FieldVisitor& v) override;

  void OnMouseDown() override;
  void OnMouseDrag() override;
  void OnMouseUp() override;
  void OnMouseUpAsButton() override;

 private:
  kg::Routine MoneyGain();
  kg::Routine MoneyFly(float delay);
  kg::Routine TapExpire();
  kg::Routine AutoTapExpire();
  void StartMoneyGain();

  // A landed money copy leaves the screen: it is switched off, parked beside the template and
  // flies again at a later repetition. Without a parking place it is destroyed instead.
  kg::GameObject* TakeMoneyCopy(kg::GameObject* parent);
  void ParkMoneyCopy(kg::GameObject* copy);

  kg::EmptyOnCopy<int> camTween;
  kg::EmptyOnCopy<std::vector<kg::GameObject*>> parkedMoney;
  kg::StaticInstance<PlayerController> instanceSlot{Instance};
};
