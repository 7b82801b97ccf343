#pragma once
#include <string>
#include <vector>

#include "frame/Implementation.h"
#include "gym/IdleElementsSwitch.h"
#include "platform/base/EmptyOnCopy.h"
#include "platform/base/StaticInstance.h"
#include "platform/scene/Component.h"
#include "platform/time/Routine.h"

namespace kg {
class Camera;
class GameObject;
class Image;
class Text;
}  // namespace kg
class ButtonController;
class UIAnimations;

// Stages a match inside the game scene: hides the gym, shows the tournament presentation and
// then the arena, turns screen taps into the client's attack taps, runs the power button's
// rage bar, and shows the result screen. The arena is never hidden again: the reward claim
// reloads the game scene.
class FightSceneController : public kg::Component, public IdleElementsSwitch {
  KG_COMPONENT(FightSceneController)

 public:
  // Set in Awake; null before and after the scene is freed.
  static inline FightSceneController* instance = nullptr;

  // Scene references below may be null in a partial scene; every use skips a null one.
  kg::GameObject* introFightUI = nullptr;
  kg::GameObject* fightScene = nullptr;  // hidden until the arena shows
  kg::Camera* screenCam = nullptr;
  std::vector<kg::GameObject*> idleElements;
  ButtonController* fightBtn = nullptr;
  kg::GameObject* mainCanvas = nullptr;
  kg::GameObject* tournamentCanvas = nullptr;
  std::vector<kg::GameObject*> smallSizePlayers;  // parallel to bigSizePlayers
  std::vector<kg::GameObject*> bigSizePlayers;
  kg::GameObject* fightingUI = nullptr;
  kg::GameObject* countDownUI = nullptr;
  kg::Image* tapBtnProgressFill = nullptr;  // fill 0 ... 1
  kg::GameObject* smallRageEff = nullptr;
  kg::GameObject* bigRageEff = nullptr;
  UIAnimations* PowerBtn = nullptr;
  kg::GameObject* fireParticle = nullptr;
  kg::GameObject* fightSceneMap = nullptr;
  kg::GameObject* loseUI = nullptr;
  kg::GameObject* winUI = nullptr;
  kg::GameObject* winRibbon = nullptr;
  kg::GameObject* championRibbon = nullptr;
  kg::GameObject* winFireWork = nullptr;
  kg::GameObject* championFireWork = nullptr;
  kg::Text* rewardTxt = nullptr;
  // The gym stops paying while its idle elements are hidden for a match; the result screen pays
  // what it would have paid at its base pace over that time, once, and says so here.
  kg::Text* gymCreditTxt = nullptr;
  double gymCredit = 0;

  void ShowTournamentCanvas();
  void ShowTournamentScreen();
  void StartShowFightScene();
  void setTapAbility(bool allowTap);
  void tapBtn();
  void tapBtnInteraction();
  void showResultScreen(bool isWin, bool isChampion);
  void interactIdleElements(bool isShow) override;
  void setReward(const std::string& reward);

  bool canTapNow() const { return canTap; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void Inspect(kg::FieldVisitor& v) override;

 private:
  kg::Routine fightSceneShowDelay();
  kg::Routine reduceRepeatedly();
  kg::Routine delayStop();
  kg::GameObject* RageEffectOfSize() const;

  // A copy is not in a match: no taps, no bar running down.
  kg::EmptyOnCopy<bool> canTap;
  double idleSince = -1;  // unscaled time the gym's idle elements were hidden; -1: shown
  kg::EmptyOnCopy<bool> canReduce;
  kg::EmptyOnCopy<kg::RoutineHandle> delayCo;
  kg::EmptyOnCopy<kg::RoutineHandle> reduceBarCo;
  kg::StaticInstance<FightSceneController> instanceSlot{instance};
  Implementation<IdleElementsSwitch>::Slot idleSwitchSlot;
};
