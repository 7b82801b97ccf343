#pragma once

#include <string>
#include <vector>

#include "frame/StartOrder.h"
#include "gym/BodyPart.h"
#include "gym/CharacterSize.h"
#include "platform/base/EmptyOnCopy.h"
#include "platform/base/StaticInstance.h"
#include "platform/scene/Component.h"
#include "platform/time/Routine.h"

namespace kg {
class GameObject;
class Image;
class Text;
}  // namespace kg
class UIAnimations;
class AutoFlyEnergy;

// The gym's HUD and the keeper of the money and the player level while the game scene runs.
// Every earning and purchase goes through it; its first run loads the saved progress into the
// other gym components, so nothing may save before that (see progressLoaded). The definitions
// stand in three files by concern: GameUIManager.cpp (start-up, frame, money), ...Navigation.cpp
// (pages, tabs, panels) and ...Rewards.cpp (experience, level-up, fight reward, power, bonus).
class GameUIManager : public kg::Component {
  KG_COMPONENT(GameUIManager)

 public:
  // Set in Awake; null before the game scene's HUD exists and after it is destroyed.
  static inline GameUIManager* Instance = nullptr;

  // Scene references below may be null in a partial scene; every use skips a null one.
  kg::GameObject* matchPanel = nullptr;  // empty until the clients issue
  kg::GameObject* mainCanvas = nullptr;
  double energyCurrent = 0;
  kg::Text* textEnergyCurrent = nullptr;
  kg::GameObject* bottom = nullptr;  // pages at local X 0, -1242, -2484
  kg::GameObject* popupOffline = nullptr;
  kg::GameObject* popupSetting = nullptr;
  kg::GameObject* popupExit = nullptr;
  std::vector<UIAnimations*> uiTweenAnim;
  int levelUp = 10;   // growth level: the character turns big at levelUp + 1
  bool hack = false;  // development switch: every gain x 666
  kg::GameObject* championPanel = nullptr;
  kg::GameObject* excercisePanel = nullptr;
  std::string selectedPanel;
  std::string notSelectedPanel;
  kg::Image* championSelectImg = nullptr;
  kg::Image* excerciseSelectImg = nullptr;
  UIAnimations* iconSpeed = nullptr;
  UIAnimations* iconWeight = nullptr;
  int playerLevel = 1;
  float playerExp = 0;
  std::string exUnselected;
  std::string exSelected;
  std::string exBGUnselected;
  std::string exBGSelected;
  kg::Text* powerTxt = nullptr;  // holds a plain integer: IncreasePower parses it
  kg::Text* levelUpRewardCashTxt = nullptr;
  kg::GameObject* settingsPopup = nullptr;  // empty until the story issue
  kg::GameObject* levelUpPopup = nullptr;
  kg::GameObject* popupEnergy = nullptr;
  AutoFlyEnergy* energyFly = nullptr;
  kg::Image* expBar = nullptr;
  kg::Text* playerLevelTxt = nullptr;
  kg::GameObject* levelUpBtn = nullptr;
  kg::GameObject* txtLevel = nullptr;
  UIAnimations* levelUpBar = nullptr;
  bool maxEXP = false;  // bar full and the level-up not yet claimed: EXP gains are dropped

  // False until LoadData has run in this scene. A save before it would overwrite the stored
  // progress with the scene's defaults (money 0, level 1), so every save path tests it.
  bool progressLoaded = false;
  // True only while an instance exists whose LoadData has run.
  static bool ProgressLoaded() { return Instance && Instance->progressLoaded; }

  // Money side.
  void AddEnergy(double energy);
  void SpendEnergy(double energy);  // checks nothing: callers test affordability
  void LoadData();
  void RefreshUI();
  void startShowingAnim();
  void DisplayButtonBodyPart(BodyPart bodyPart);
  void OnClickButtonArm();
  void OnClickButtonLeg();
  void OnClickButtonBody();
  void ShowMatchPanel();
  void HideMatchPanel();
  void ShowChampionPanel();
  void ShowExcercisePanel();
  void ShowSettingsPopup();
  void HideSettingsPopup();
  void ShowPopupEnergy();
  void HidePopupEnergy();
  void OnClickWatchAdEnergy();
  void claimRewardEnergy();
  void ReloadScene();
  void changePlayer(CharacterSize charSize);

  // Level side.
  void gainEXP(float exp);
  void levelUpBarClicked();
  void ShowLevelUpPopup();
  void HideLevelUpPopup();
  void onClickX2LevelReward();
  void claimRewardX2();
  void claimRewardLevelUp(float x);
  void checkChangePlayer();
  void claimRewardFight(bool isWin);
  void IncreasePower();

  // After the tables are parsed (RemoteDataController, RemoteFirebase) and before the
  // components whose first run needs the loaded progress (the character, the exercise list).
  int ExecutionOrder() const override { return Rank(StartOrder::Progress); }
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void Inspect(kg::FieldVisitor& v) override;

 private:
  void energyKeepMoving();
  void setPlayerWhenSceneStart();
  float getBaseExpLevel() const;
  void fillExpBar();
  // Opens a body-part tab the way its control does, then places `bottom` without the slide.
  void OpenPageAtOnce(BodyPart part);
  kg::Routine ShowUIOneByOne();

  // A copy runs none of the original's routines or tweens.
  kg::EmptyOnCopy<kg::RoutineHandle> showUIOneByOneRoutine;
  int shownCount = 0;  // elements of uiTweenAnim already popped in by ShowUIOneByOne
  kg::EmptyOnCopy<int> expBarTween;
  kg::EmptyOnCopy<int> bottomTween;

 private:
  kg::StaticInstance<GameUIManager> instanceSlot{Instance};
};
