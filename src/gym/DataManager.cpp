#include "gym/DataManager.h"

#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>
#include "platform/base/CharConv.h"

#include "frame/Implementation.h"
#include "frame/SaveKeys.h"
#include "gym/ArmManager.h"
#include "gym/BodyManager.h"
#include "gym/ClientChoice.h"
#include "gym/GameUIManager.h"
#include "gym/LegManager.h"
#include "gym/TutorialSteps.h"
#include "platform/base/Clock.h"
#include "platform/base/FieldVisitor.h"
#include "platform/base/Log.h"
#include "platform/scene/Engine.h"
#include "platform/store/Prefs.h"

namespace {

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
// Written into the caller's buffer: the save repeats every few seconds and needs no string.
std::string_view ExactText(double money, char (&buf)[64]) {
  const auto r = std::to_chars(buf, buf + sizeof buf, money);
  return std::string_view(buf, static_cast<size_t>(r.ptr - buf));
}

// The money of a save: the exact text when it is a finite number that narrows to the stored
// float (so it was written together with that float), else the float. A save written by
// something that knows only the float therefore loads as that float.
double LoadMoney() {
  const float stored = SaveKeys::Read(SaveKeys::energyCurrent);
  const std::string exact = SaveKeys::Read(SaveKeys::energyCurrentExact);
  double parsed = 0;
  const char* end = exact.data() + exact.size();
  const auto r = std::from_chars(exact.data(), end, parsed);
  const bool whole = !exact.empty() && r.ec == std::errc() && r.ptr == end;
  if (whole && std::isfinite(parsed) && StoredFloat(parsed) == stored) return parsed;
  return stored;
}

// Level keys hold 1 and up; a stored 0 reads as 1.
int LoadLevel(const SaveKeys::Int& key) {
  const int level = SaveKeys::Read(key);
  return level == 0 ? 1 : level;
}

void SaveLevels(const PartManager* panel, const SaveKeys::Int& speedKey,
                const SaveKeys::Int& weightKey) {
  // A partial scene without this panel leaves its stored levels as they are.
  if (!panel) return;
  SaveKeys::Write(speedKey, panel->levelSpeed);
  SaveKeys::Write(weightKey, panel->levelWeight);
}

// The two settings popups keep music and sound in two places: the settings popup's flags here
// (1 on, saved with the progress) and the audio popup's states (0 on, stored at every change and
// every start). During play each switch moves its twin; a save that still holds a pair apart
// loads in step. A stored state is the newer of the two (the flag waits for the next save), so
// the flag follows it; a state never stored follows a stored flag.
void AlignWithAudioState(int& flag, const SaveKeys::Int& flagKey, const SaveKeys::Int& stateKey) {
  const bool flagOn = flag != 0;
  const bool plays = SaveKeys::Read(stateKey) == 0;
  if (flagOn == plays) return;
  const std::string pair =
      "\"" + std::string(flagKey.name) + "\" and \"" + std::string(stateKey.name) + "\" disagree; ";
  if (kg::Prefs::HasKey(stateKey.name) || !kg::Prefs::HasKey(flagKey.name)) {
    flag = plays ? 1 : 0;
    kg::Log::Warning("DataManager: " + pair + "using " + (plays ? "on" : "off") + " as heard");
  } else {
    SaveKeys::Write(stateKey, flagOn ? 0 : 1);
    kg::Log::Warning("DataManager: " + pair + "using " + (flagOn ? "on" : "off") + " as saved");
  }
}

// At a save the flag in memory is the newer one: it changed after the stored state.
void SaveWithAudioState(int flag, const SaveKeys::Int& flagKey, const SaveKeys::Int& stateKey) {
  SaveKeys::Write(flagKey, flag);
  if ((flag != 0) != (SaveKeys::Read(stateKey) == 0)) SaveKeys::Write(stateKey, flag != 0 ? 0 : 1);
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

  levelArmExercise = LoadLevel(SaveKeys::levelArmExercise);
  levelArmSpeed = LoadLevel(SaveKeys::levelArmSpeed);
  levelArmWeight = LoadLevel(SaveKeys::levelArmWeight);
  exerciseArmProgress = SaveKeys::Read(SaveKeys::exerciseArmProgress);
  levelLegExercise = LoadLevel(SaveKeys::levelLegExercise);
  levelLegSpeed = LoadLevel(SaveKeys::levelLegSpeed);
  levelLegWeight = LoadLevel(SaveKeys::levelLegWeight);
  exerciseLegProgress = SaveKeys::Read(SaveKeys::exerciseLegProgress);
  levelBodyExercise = LoadLevel(SaveKeys::levelBodyExercise);
  levelBodySpeed = LoadLevel(SaveKeys::levelBodySpeed);
  levelBodyWeight = LoadLevel(SaveKeys::levelBodyWeight);
  exerciseBodyProgress = SaveKeys::Read(SaveKeys::exerciseBodyProgress);

  numPartUnlock = 3;

  numPartOpening = SaveKeys::Read(SaveKeys::numPartOpening);
  dateTimeExit = SaveKeys::Read(SaveKeys::dateTimeExit);
  totalDiamond = SaveKeys::Read(SaveKeys::totalDiamond);

  muscleBapChan = SaveKeys::Read(SaveKeys::muscleBapChan);
  muscleDui = SaveKeys::Read(SaveKeys::muscleDui);
  muscleBaptay = SaveKeys::Read(SaveKeys::muscleBaptay);
  muscleVai = SaveKeys::Read(SaveKeys::muscleVai);
  muscleLung = SaveKeys::Read(SaveKeys::muscleLung);
  muscleNguc = SaveKeys::Read(SaveKeys::muscleNguc);
  partTay = SaveKeys::Read(SaveKeys::partTay);
  partChan = SaveKeys::Read(SaveKeys::partChan);
  partNguc = SaveKeys::Read(SaveKeys::partNguc);

  // Read as saved: a player who switched something off expects it to stay off.
  musicStatus = SaveKeys::Read(SaveKeys::musicStatus);
  soundStatus = SaveKeys::Read(SaveKeys::soundStatus);
  vibrationStatus = SaveKeys::Read(SaveKeys::vibrationStatus);
  notiStatus = SaveKeys::Read(SaveKeys::notiStatus);
  feedbackStatus = SaveKeys::Read(SaveKeys::feedbackStatus);
  AlignWithAudioState(musicStatus, SaveKeys::musicStatus, SaveKeys::musicState);
  AlignWithAudioState(soundStatus, SaveKeys::soundStatus, SaveKeys::soundState);

  tutorialStep = SaveKeys::Read(SaveKeys::tutorialStep);
  isLevelUp = SaveKeys::Read(SaveKeys::isLevelUp);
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
    SaveKeys::Write(SaveKeys::energyCurrent, StoredFloat(money));
    char exact[64];
    SaveKeys::Write(SaveKeys::energyCurrentExact, ExactText(money, exact));
  }

  SaveLevels(ArmManager::Instance, SaveKeys::levelArmSpeed, SaveKeys::levelArmWeight);
  SaveLevels(LegManager::Instance, SaveKeys::levelLegSpeed, SaveKeys::levelLegWeight);
  SaveLevels(BodyManager::Instance, SaveKeys::levelBodySpeed, SaveKeys::levelBodyWeight);

  SaveKeys::Write(SaveKeys::numPartUnlock, numPartUnlock);
  SaveKeys::Write(SaveKeys::numPartOpening, numPartOpening);

  kg::Clock::ToText(kg::Clock::Now(), dateTimeExit);
  SaveKeys::Write(SaveKeys::dateTimeExit, dateTimeExit);

  SaveKeys::Write(SaveKeys::totalDiamond, totalDiamond);
  SaveKeys::Write(SaveKeys::muscleBapChan, muscleBapChan);
  SaveKeys::Write(SaveKeys::muscleDui, muscleDui);
  SaveKeys::Write(SaveKeys::muscleBaptay, muscleBaptay);
  SaveKeys::Write(SaveKeys::muscleVai, muscleVai);
  SaveKeys::Write(SaveKeys::muscleLung, muscleLung);
  SaveKeys::Write(SaveKeys::muscleNguc, muscleNguc);
  SaveKeys::Write(SaveKeys::partTay, partTay);
  SaveKeys::Write(SaveKeys::partChan, partChan);
  SaveKeys::Write(SaveKeys::partNguc, partNguc);
  SaveWithAudioState(musicStatus, SaveKeys::musicStatus, SaveKeys::musicState);
  SaveWithAudioState(soundStatus, SaveKeys::soundStatus, SaveKeys::soundState);
  SaveKeys::Write(SaveKeys::vibrationStatus, vibrationStatus);
  SaveKeys::Write(SaveKeys::notiStatus, notiStatus);
  SaveKeys::Write(SaveKeys::feedbackStatus, feedbackStatus);

  // The tutorial's own step once it has loaded it; before that (or in a scene without a
  // tutorial) the loaded step goes back unchanged.
  const TutorialSteps* tutorial = Implementation<TutorialSteps>::Get();
  SaveKeys::Write(SaveKeys::tutorialStep,
                  tutorial ? tutorial->StepToSave(tutorialStep) : tutorialStep);
}

void DataManager::changeClient(int clientID) {
  SaveData();
  if (SaveKeys::Read(SaveKeys::notificationAlert, clientID) == 1)
    SaveKeys::Write(SaveKeys::notificationAlert, clientID, 0);
  if (ClientChoice* roster = Implementation<ClientChoice>::Get())
    roster->SetCurrentClient(clientID);
  SaveKeys::Write(SaveKeys::lastClientID, clientID);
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
