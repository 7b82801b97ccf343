#include "gym/DataManager.h"

#include "platform/CharConv.h"
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

#include "frame/FindImplementation.h"
#include "gym/ArmManager.h"
#include "gym/BodyManager.h"
#include "gym/ClientChoice.h"
#include "gym/GameUIManager.h"
#include "gym/LegManager.h"
#include "gym/TutorialSteps.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/FieldVisitor.h"
#include "platform/Log.h"
#include "platform/Prefs.h"

namespace {

using kg::Prefs;

constexpr int kGameSceneIndex = 1;

// The float written under "energyCurrent": the money held in the float range, since narrowing
// a double beyond it is undefined. Old saves and readers know only this key.
float StoredFloat(double money) {
  constexpr double kMax = std::numeric_limits<float>::max();
  if (money > kMax) return std::numeric_limits<float>::max();
  if (money < -kMax) return -std::numeric_limits<float>::max();
  return static_cast<float>(money);
}

// The shortest text that reads back to the same double.
std::string ExactText(double money) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, money);
  return std::string(buf, r.ptr);
}

// The money of a save: the exact text when it is a finite number that narrows to the stored
// float (so it was written together with that float), else the float. A save written by
// something that knows only the float therefore loads as that float.
double LoadMoney() {
  const float stored = Prefs::GetFloat("energyCurrent", 0.f);
  const std::string exact = Prefs::GetString("energyCurrentExact", "");
  double parsed = 0;
  const char* end = exact.data() + exact.size();
  const auto r = std::from_chars(exact.data(), end, parsed);
  const bool whole = !exact.empty() && r.ec == std::errc() && r.ptr == end;
  if (whole && std::isfinite(parsed) && StoredFloat(parsed) == stored) return parsed;
  return stored;
}

// Level keys hold 1 and up; a stored 0 reads as 1.
int LoadLevel(const char* key) {
  const int level = Prefs::GetInt(key, 1);
  return level == 0 ? 1 : level;
}

void SaveLevels(const PartManager* panel, const char* speedKey, const char* weightKey) {
  // A partial scene without this panel leaves its stored levels as they are.
  if (!panel) return;
  Prefs::SetInt(speedKey, panel->levelSpeed);
  Prefs::SetInt(weightKey, panel->levelWeight);
}

}  // namespace

bool DataManager::CanSave() {
  return GameUIManager::ProgressLoaded();
}

void DataManager::Awake() {
  instanceSlot.Register(this);
}

void DataManager::Start() {
  autoSaveRoutine = StartCoroutine(AutoSave());
}

void DataManager::OnDestroy() {
  instanceSlot.Release();
}

kg::Routine DataManager::AutoSave() {
  for (;;) {
    co_await kg::realtimeSeconds(autosaveSeconds);
    if (CanSave()) SaveData();
  }
}

void DataManager::OnApplicationPause(bool paused) {
  if (paused) SaveData();
}

void DataManager::OnApplicationQuit() {
  SaveData();
}

void DataManager::LoadData() {
  energyCurrent = LoadMoney();

  levelArmExercise = LoadLevel("levelArmExercise");
  levelArmSpeed = LoadLevel("levelArmSpeed");
  levelArmWeight = LoadLevel("levelArmWeight");
  exerciseArmProgress = Prefs::GetFloat("exerciseArmProgress", 0.f);
  levelLegExercise = LoadLevel("levelLegExercise");
  levelLegSpeed = LoadLevel("levelLegSpeed");
  levelLegWeight = LoadLevel("levelLegWeight");
  exerciseLegProgress = Prefs::GetFloat("exerciseLegProgress", 0.f);
  levelBodyExercise = LoadLevel("levelBodyExercise");
  levelBodySpeed = LoadLevel("levelBodySpeed");
  levelBodyWeight = LoadLevel("levelBodyWeight");
  exerciseBodyProgress = Prefs::GetFloat("exerciseBodyProgress", 0.f);

  numPartUnlock = 3;

  numPartOpening = Prefs::GetInt("numPartOpening", 0);
  dateTimeExit = Prefs::GetString("dateTimeExit", "");
  totalDiamond = Prefs::GetInt("totalDiamond", 0);

  muscleBapChan = Prefs::GetFloat("muscleBapChan", 0.f);
  muscleDui = Prefs::GetFloat("muscleDui", 0.f);
  muscleBaptay = Prefs::GetFloat("muscleBaptay", 0.f);
  muscleVai = Prefs::GetFloat("muscleVai", 0.f);
  muscleLung = Prefs::GetFloat("muscleLung", 0.f);
  muscleNguc = Prefs::GetFloat("muscleNguc", 0.f);
  partTay = Prefs::GetFloat("partTay", 0.f);
  partChan = Prefs::GetFloat("partChan", 0.f);
  partNguc = Prefs::GetFloat("partNguc", 0.f);

  // Read as saved: a player who switched something off expects it to stay off.
  musicStatus = Prefs::GetInt("musicStatus", 1);
  soundStatus = Prefs::GetInt("soundStatus", 1);
  vibrationStatus = Prefs::GetInt("vibrationStatus", 1);
  notiStatus = Prefs::GetInt("notiStatus", 1);
  feedbackStatus = Prefs::GetInt("feedbackStatus", 1);

  tutorialStep = Prefs::GetInt("tutorialStep", 0);
  isLevelUp = Prefs::GetInt("isLevelUp", 0);
}

void DataManager::SaveData() {
  if (!CanSave()) {
    kg::Log::Info("DataManager: save skipped, the progress of this scene is not loaded yet");
    return;
  }
  const double money = GameUIManager::Instance->energyCurrent;
  if (std::isnan(money)) {
    kg::Log::Error("DataManager: the money is not a number; the stored money is kept");
  } else {
    Prefs::SetFloat("energyCurrent", StoredFloat(money));
    Prefs::SetString("energyCurrentExact", ExactText(money));
  }

  SaveLevels(ArmManager::Instance, "levelArmSpeed", "levelArmWeight");
  SaveLevels(LegManager::Instance, "levelLegSpeed", "levelLegWeight");
  SaveLevels(BodyManager::Instance, "levelBodySpeed", "levelBodyWeight");

  Prefs::SetInt("numPartUnlock", numPartUnlock);
  Prefs::SetInt("numPartOpening", numPartOpening);

  dateTimeExit = kg::Clock::ToText(kg::Clock::Now());
  Prefs::SetString("dateTimeExit", dateTimeExit);

  Prefs::SetInt("totalDiamond", totalDiamond);
  Prefs::SetFloat("muscleBapChan", muscleBapChan);
  Prefs::SetFloat("muscleDui", muscleDui);
  Prefs::SetFloat("muscleBaptay", muscleBaptay);
  Prefs::SetFloat("muscleVai", muscleVai);
  Prefs::SetFloat("muscleLung", muscleLung);
  Prefs::SetFloat("muscleNguc", muscleNguc);
  Prefs::SetFloat("partTay", partTay);
  Prefs::SetFloat("partChan", partChan);
  Prefs::SetFloat("partNguc", partNguc);
  Prefs::SetInt("musicStatus", musicStatus);
  Prefs::SetInt("soundStatus", soundStatus);
  Prefs::SetInt("vibrationStatus", vibrationStatus);
  Prefs::SetInt("notiStatus", notiStatus);
  Prefs::SetInt("feedbackStatus", feedbackStatus);

  // The tutorial's own step once it has loaded it; before that (or in a scene without a
  // tutorial) the loaded step goes back unchanged.
  const TutorialSteps* tutorial = FindImplementation<TutorialSteps>();
  Prefs::SetInt("tutorialStep", tutorial ? tutorial->StepToSave(tutorialStep) : tutorialStep);
}

void DataManager::changeClient(int clientID) {
  SaveData();
  const std::string alertKey = "notificationAlert" + std::to_string(clientID);
  if (Prefs::GetInt(alertKey, 0) == 1) Prefs::SetInt(alertKey, 0);
  if (ClientChoice* roster = FindImplementation<ClientChoice>()) roster->SetCurrentClient(clientID);
  Prefs::SetInt("lastClientID", clientID);
  kg::Engine::Current().LoadScene(kGameSceneIndex);
}

void DataManager::Inspect(kg::FieldVisitor& v) {
  v.Field("energyCurrent", energyCurrent);
  v.Field("levelArmExercise", levelArmExercise);
  v.Field("levelArmSpeed", levelArmSpeed);
  v.Field("levelArmWeight", levelArmWeight);
  v.Field("exerciseArmProgress", exerciseArmProgress);
  v.Field("levelLegExercise", levelLegExercise);
  v.Field("levelLegSpeed", levelLegSpeed);
  v.Field("levelLegWeight", levelLegWeight);
  v.Field("exerciseLegProgress", exerciseLegProgress);
  v.Field("levelBodyExercise", levelBodyExercise);
  v.Field("levelBodySpeed", levelBodySpeed);
  v.Field("levelBodyWeight", levelBodyWeight);
  v.Field("exerciseBodyProgress", exerciseBodyProgress);
  v.Field("numPartUnlock", numPartUnlock);
  v.Field("numPartOpening", numPartOpening);
  v.Field("dateTimeExit", dateTimeExit);
  v.Field("totalDiamond", totalDiamond);
  v.Field("muscleBapChan", muscleBapChan);
  v.Field("muscleDui", muscleDui);
  v.Field("muscleBaptay", muscleBaptay);
  v.Field("muscleVai", muscleVai);
  v.Field("muscleLung", muscleLung);
  v.Field("muscleNguc", muscleNguc);
  v.Field("partTay", partTay);
  v.Field("partChan", partChan);
  v.Field("partNguc", partNguc);
  v.Field("musicStatus", musicStatus);
  v.Field("soundStatus", soundStatus);
  v.Field("vibrationStatus", vibrationStatus);
  v.Field("notiStatus", notiStatus);
  v.Field("feedbackStatus", feedbackStatus);
  v.Field("tutorialStep", tutorialStep);
  v.Field("isLevelUp", isLevelUp);
}
