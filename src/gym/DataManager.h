#pragma once

#include <string>

#include "platform/base/EmptyOnCopy.h"
#include "platform/base/StaticInstance.h"
#include "platform/scene/Component.h"
#include "platform/time/Routine.h"

// The bulk of the saved progress: loaded once when the game scene first runs (through
// GameUIManager::LoadData), written back on pause, quit, every reload of the game scene and
// every autosaveSeconds of real time.
//
// No save runs before GameUIManager::LoadData has run in this scene: until then the panels and
// the HUD hold the scene's defaults (money 0, level 1), and writing them would wipe the save.
class DataManager : public kg::Component {
  KG_COMPONENT(DataManager)

 public:
  // Set in Awake; null before the game scene's manager exists and after it is destroyed.
  static inline DataManager* Instance = nullptr;

  // How often the progress is saved while the game scene runs, so a killed process loses at
  // most these seconds. Real time: slow motion does not stretch it.
  static constexpr double autosaveSeconds = 5.0;

  // Money as loaded, exact: "energyCurrentExact" when it agrees with the float under
  // "energyCurrent", else that float widened. GameUIManager copies it at load.
  double energyCurrent = 0;
  int levelArmExercise = 1;
  int levelArmSpeed = 1;
  int levelArmWeight = 1;
  float exerciseArmProgress = 0;
  int levelLegExercise = 1;
  int levelLegSpeed = 1;
  int levelLegWeight = 1;
  float exerciseLegProgress = 0;
  int levelBodyExercise = 1;
  int levelBodySpeed = 1;
  int levelBodyWeight = 1;
  float exerciseBodyProgress = 0;
  int numPartUnlock = 3;     // always 3 after a load
  int numPartOpening = 0;    // 0 arm, 1 leg, 2 body; the HUD's tabs set it
  std::string dateTimeExit;  // Clock::ToText of the last save; "" when nothing was ever saved
  int totalDiamond = 0;
  float muscleBapChan = 0;
  float muscleDui = 0;
  float muscleBaptay = 0;
  float muscleVai = 0;
  float muscleLung = 0;
  float muscleNguc = 0;
  float partTay = 0;
  float partChan = 0;
  float partNguc = 0;
  // Settings-popup switches: 1 on, 0 off; a switch saved as off loads as off.
  int musicStatus = 1;
  int soundStatus = 1;
  int vibrationStatus = 1;
  int notiStatus = 1;
  int feedbackStatus = 1;
  int tutorialStep = 0;  // written back as loaded while no tutorial exists
  int isLevelUp = 0;

  void LoadData();
  // Refused (with a log line) before GameUIManager::LoadData has run in this scene.
  void SaveData();
  // Saves, clears the client's new-client marker, remembers the client and reloads the game
  // scene (after the current frame).
  void changeClient(int clientID);

  // True once the HUD has loaded the progress in this scene: the guard of every save.
  static bool CanSave();

  DataManager() = default;
  DataManager(const DataManager&) = default;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void Inspect(kg::FieldVisitor& v) override;

 private:
  kg::Routine AutoSave();
  kg::EmptyOnCopy<kg::RoutineHandle> autoSaveRoutine;  // a copy's is its own, once it wakes

 private:
  kg::StaticInstance<DataManager> instanceSlot{Instance};
};
