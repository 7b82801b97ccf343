#pragma once
// The guided first steps: tap the character, upgrade the weight, the speed and the exercise,
// look at the next match and, once the first client has won his tournament, at the new clients.
// Each step slides the trainer in with a typed hint and then shows a panel pointing at the
// control to use; using that control advances the step (OnStepControlUsed). The step reached is
// saved by DataManager under "tutorialStep"; "FirstNewClientTutorial" reopens step 5.
#include <array>

#include "frame/Implementation.h"
#include "frame/StartOrder.h"
#include "gym/TutorialSteps.h"
#include "platform/base/EmptyOnCopy.h"
#include "platform/base/StaticInstance.h"
#include "platform/scene/Component.h"
#include "platform/time/Routine.h"

namespace kg {
class GameObject;
class Text;
}  // namespace kg
class UIAnimations;

class TutorialManager : public kg::Component, public TutorialSteps {
  KG_COMPONENT(TutorialManager)

 public:
  // Set in Awake; null once the component is destroyed.
  static inline TutorialManager* Instance = nullptr;

  static constexpr int kHintCount = 6;
  // The hint of steps 0 to 5.
  static const std::array<const char*, kHintCount>& Hints();

  int tutorialStep = 0;  // 0 for a new player; 6 and above: the tutorial is over
  // Scene references; each may be null in a partial scene, and every use skips a null one.
  kg::GameObject* startPanel = nullptr;
  kg::GameObject* tutorialWeight = nullptr;
  kg::GameObject* tutorialSpeed = nullptr;
  kg::GameObject* tutorialExercise = nullptr;
  kg::GameObject* tutorialLevel = nullptr;  // never shown here
  kg::GameObject* tutorialMatchInfo = nullptr;
  kg::GameObject* tutorialNewClient = nullptr;
  kg::Text* textTutTap = nullptr;
  kg::Text* textTutWeight = nullptr;
  kg::Text* textTutSpeed = nullptr;
  kg::Text* textTutExercise = nullptr;
  kg::Text* textTutLevel = nullptr;
  kg::GameObject* mask = nullptr;
  UIAnimations* trainer = nullptr;  // its first child is the picture mirrored at steps 4 and 5
  kg::Text* trainerText = nullptr;
  kg::GameObject* blackScreen = nullptr;
  UIAnimations* dialogueArrow = nullptr;

  // Sets up the stored step; runs when the component first runs, after the gym has loaded.
  void LoadTutorial();
  // The only way the step advances: +1, 60 money, a 2-s tap boost and the next step's hint.
  void OnClickTapPlayer();
  void StartTurorial();
  void showTutorialStep();
  void ShowTrainer();
  void HideTrainer();
  bool checkIfPlayerReachedLevel3() const;

  // Called by the control of tutorial step `step` after its own action: advances through
  // OnClickTapPlayer only while that step is current, so a later use of the control (every
  // further purchase) neither advances the step again nor pays the 60 money again.
  void OnStepControlUsed(int step) override;
  // The loaded step until the component has first run (and loaded the stored one), then its own.
  int StepToSave(int loadedStep) const override { return started() ? tutorialStep : loadedStep; }

  // After the HUD and the roster have loaded the progress and set the client.
  int ExecutionOrder() const override { return Rank(StartOrder::Tutorial); }
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Inspect(kg::FieldVisitor& v) override;

 private:
  // The hint of `step`, or null past the hints (steps 6 and above, or a corrupt stored step).
  static const char* HintOf(int step);
  kg::GameObject* PanelOf(int step) const;
  // Steps without a hint: no trainer, no black screen, no mask.
  void HideEverything();
  void StartStepRoutine(float wait);
  kg::Routine tutorialStepAfterDelay(float wait);
  kg::Routine ShowTrainerAfterDelay();
  kg::Routine ResetSpeedAfterDelay();
  kg::Routine BlackScreenOffAfterDelay();

  // A copy runs none of the original's routines.
  kg::EmptyOnCopy<kg::RoutineHandle> currentCo;  // the step routine
  kg::EmptyOnCopy<kg::RoutineHandle> transitionCo;
  kg::EmptyOnCopy<kg::RoutineHandle> speedResetCo;
  kg::EmptyOnCopy<kg::RoutineHandle> blackScreenCo;
  kg::StaticInstance<TutorialManager> instanceSlot{Instance};
  Implementation<TutorialSteps>::Slot stepsSlot;
};
