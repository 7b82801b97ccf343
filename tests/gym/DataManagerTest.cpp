// DataManager: every key it loads and saves, the exact money beside the float, the guard that
// keeps a save from running before the HUD has loaded, pause/quit/autosave, and a killed process.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "../platform/ScratchDir.h"
#include "gym/ArmManager.h"
#include "gym/BodyManager.h"
#include "gym/DataManager.h"
#include "gym/GameUIManager.h"
#include "gym/LegManager.h"
#include "platform/base/Clock.h"
#include "platform/run/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/store/Prefs.h"
#include "platform/store/PrefsStore.h"
#include "platform/time/Time.h"

namespace {

using kg::Prefs;

constexpr double kStep = 1.0 / 60;

// The HUD and the panels as DataManager sees them once the HUD has loaded: their objects stay
// inactive, so none of their own code runs, and the static instances point at them.
struct Gym {
  GameUIManager* hud = nullptr;
  ArmManager* arm = nullptr;
  LegManager* leg = nullptr;
  BodyManager* body = nullptr;
};

class DataManagerTest : public ::testing::Test {
 protected:
  std::unique_ptr<kg::PrefsStore> store = kg::PrefsStore::OpenInMemory();
  // Bound to the store between runs too, so what a test stores before Open the run finds.
  std::unique_ptr<kg::Runtime> runtime = std::make_unique<kg::Runtime>(*store);
  kg::Engine* engine = nullptr;
  Gym gym;
  DataManager* dm = nullptr;
  int builds = 0;  // game scenes built since Open

  // Runs on `next` from now on, as a new process on that save would; null closes the store.
  void UseStore(std::unique_ptr<kg::PrefsStore> next) {
    runtime.reset();
    store = std::move(next);
    if (store) runtime = std::make_unique<kg::Runtime>(*store);
  }

  // Opens a game scene with a DataManager and the stand-in gym, in a new run on the same store;
  // `loaded` says whether the HUD's LoadData has run.
  void Open(bool loaded) {
    runtime.reset();  // one run at a time: the old one ends before the next begins
    runtime = std::make_unique<kg::Runtime>(*store);
    engine = &runtime->engine();
    builds = 0;
    engine->RegisterScene(1, "Game", [this](kg::Scene& s) {
      ++builds;
      s.CreateObject("DataManager")->AddComponent<DataManager>();
      kg::GameObject* gymRoot = s.CreateObject("Gym");
      gymRoot->SetActive(false);
      gym.hud = s.CreateObject("HUD", gymRoot)->AddComponent<GameUIManager>();
      gym.arm = s.CreateObject("Arm", gymRoot)->AddComponent<ArmManager>();
      gym.leg = s.CreateObject("Leg", gymRoot)->AddComponent<LegManager>();
      gym.body = s.CreateObject("Body", gymRoot)->AddComponent<BodyManager>();
    });
    engine->LoadSceneNow(1);
    dm = DataManager::Instance;
    ASSERT_NE(dm, nullptr);
    // The static instances point at them as their own Awake sets them, though their objects
    // stay inactive.
    for (kg::Component* c :
         std::initializer_list<kg::Component*>{gym.hud, gym.arm, gym.leg, gym.body})
      c->Awake();
    gym.hud->progressLoaded = loaded;
  }
  void RunFor(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += kStep) runtime->Frame(kStep);
  }
};

TEST_F(DataManagerTest, AFreshInstallLoadsTheDefaults) {
  Open(true);
  dm->LoadData();
  const std::vector<std::pair<const char*, double>> expected = {
      {"energyCurrent", dm->energyCurrent},   {"levelArmSpeed", dm->levelArmSpeed},
      {"levelLegWeight", dm->levelLegWeight}, {"levelBodyExercise", dm->levelBodyExercise},
      {"numPartUnlock", dm->numPartUnlock},   {"numPartOpening", dm->numPartOpening},
      {"tutorialStep", dm->tutorialStep},     {"musicStatus", dm->musicStatus},
      {"feedbackStatus", dm->feedbackStatus}, {"isLevelUp", dm->isLevelUp},
      {"muscleNguc", dm->muscleNguc},         {"totalDiamond", dm->totalDiamond},
  };
  const double defaults[] = {0, 1, 1, 1, 3, 0, 0, 1, 1, 0, 0, 0};
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(expected[i].second, defaults[i]) << expected[i].first;
  EXPECT_EQ(dm->dateTimeExit, "");
}

TEST_F(DataManagerTest, StoredValuesLoadIntoTheirFields) {
  Open(true);
  struct Case {
    const char* key;
    std::function<void()> store;
    std::function<double()> field;
    double expected;
  };
  const auto i = [](const char* k, int v) { return [k, v] { Prefs::SetInt(k, v); }; };
  const auto f = [](const char* k, float v) { return [k, v] { Prefs::SetFloat(k, v); }; };
  const std::vector<Case> cases = {
      // Levels: a stored 0 reads as 1.
      {"levelArmSpeed", i("levelArmSpeed", 0), [&] { return dm->levelArmSpeed; }, 1},
      {"levelArmWeight", i("levelArmWeight", 7), [&] { return dm->levelArmWeight; }, 7},
      {"levelArmExercise", i("levelArmExercise", 0), [&] { return dm->levelArmExercise; }, 1},
      {"levelLegSpeed", i("levelLegSpeed", 4), [&] { return dm->levelLegSpeed; }, 4},
      {"levelLegWeight", i("levelLegWeight", 0), [&] { return dm->levelLegWeight; }, 1},
      {"levelLegExercise", i("levelLegExercise", 2), [&] { return dm->levelLegExercise; }, 2},
      {"levelBodySpeed", i("levelBodySpeed", 0), [&] { return dm->levelBodySpeed; }, 1},
      {"levelBodyWeight", i("levelBodyWeight", 12), [&] { return dm->levelBodyWeight; }, 12},
      {"levelBodyExercise", i("levelBodyExercise", 3), [&] { return dm->levelBodyExercise; }, 3},
      {"exerciseArmProgress", f("exerciseArmProgress", 0.5f),
       [&] { return dm->exerciseArmProgress; }, 0.5},
      {"exerciseLegProgress", f("exerciseLegProgress", 1.5f),
       [&] { return dm->exerciseLegProgress; }, 1.5},
      {"exerciseBodyProgress", f("exerciseBodyProgress", 2.5f),
       [&] { return dm->exerciseBodyProgress; }, 2.5},
      // Written by something else: still 3 after a load.
      {"numPartUnlock", i("numPartUnlock", 1), [&] { return dm->numPartUnlock; }, 3},
      {"numPartOpening", i("numPartOpening", 2), [&] { return dm->numPartOpening; }, 2},
      {"totalDiamond", i("totalDiamond", 40), [&] { return dm->totalDiamond; }, 40},
      {"muscleBapChan", f("muscleBapChan", 1.25f), [&] { return dm->muscleBapChan; }, 1.25},
      {"muscleDui", f("muscleDui", 2.25f), [&] { return dm->muscleDui; }, 2.25},
      {"muscleBaptay", f("muscleBaptay", 3.25f), [&] { return dm->muscleBaptay; }, 3.25},
      {"muscleVai", f("muscleVai", 4.25f), [&] { return dm->muscleVai; }, 4.25},
      {"muscleLung", f("muscleLung", 5.25f), [&] { return dm->muscleLung; }, 5.25},
      {"muscleNguc", f("muscleNguc", 6.25f), [&] { return dm->muscleNguc; }, 6.25},
      {"partTay", f("partTay", 7.25f), [&] { return dm->partTay; }, 7.25},
      {"partChan", f("partChan", 8.25f), [&] { return dm->partChan; }, 8.25},
      {"partNguc", f("partNguc", 9.25f), [&] { return dm->partNguc; }, 9.25},
      // Switches load as saved: off stays off.
      {"musicStatus", i("musicStatus", 0), [&] { return dm->musicStatus; }, 0},
      {"soundStatus", i("soundStatus", 0), [&] { return dm->soundStatus; }, 0},
      {"vibrationStatus", i("vibrationStatus", 0), [&] { return dm->vibrationStatus; }, 0},
      {"notiStatus", i("notiStatus", 0), [&] { return dm->notiStatus; }, 0},
      {"feedbackStatus", i("feedbackStatus", 0), [&] { return dm->feedbackStatus; }, 0},
      {"tutorialStep", i("tutorialStep", 6), [&] { return dm->tutorialStep; }, 6},
      {"isLevelUp", i("isLevelUp", 1), [&] { return dm->isLevelUp; }, 1},
  };
  for (const Case& c : cases) c.store();
  Prefs::SetString("dateTimeExit", "2026-12-22 10:11:12");
  dm->LoadData();
  for (const Case& c : cases) EXPECT_EQ(c.field(), c.expected) << c.key;
  EXPECT_EQ(dm->dateTimeExit, "2026-12-22 10:11:12");
}

TEST_F(DataManagerTest, SaveWritesEveryKeyFromItsOwner) {
  Open(true);
  Prefs::SetInt("numPartUnlock", 1);
  Prefs::SetInt("tutorialStep", 4);
  dm->LoadData();
  runtime->SetNow(kg::Clock::ToTicks({2027, 3, 4, 5, 6, 7}));
  gym.hud->energyCurrent = 1234.5;
  gym.arm->levelSpeed = 2;
  gym.arm->levelWeight = 3;
  gym.leg->levelSpeed = 4;
  gym.leg->levelWeight = 5;
  gym.body->levelSpeed = 6;
  gym.body->levelWeight = 7;
  dm->levelArmSpeed = 99;  // DataManager's own copies are never written
  dm->numPartOpening = 1;
  dm->totalDiamond = 8;
  dm->muscleVai = 0.75f;
  dm->partChan = 1.75f;
  dm->soundStatus = 0;
  dm->notiStatus = 0;
  dm->SaveData();

  const std::vector<std::pair<const char*, int>> ints = {
      {"levelArmSpeed", 2},  {"levelArmWeight", 3},  {"levelLegSpeed", 4}, {"levelLegWeight", 5},
      {"levelBodySpeed", 6}, {"levelBodyWeight", 7}, {"numPartUnlock", 3}, {"numPartOpening", 1},
      {"totalDiamond", 8},   {"musicStatus", 1},     {"soundStatus", 0},   {"vibrationStatus", 1},
      {"notiStatus", 0},     {"feedbackStatus", 1},  {"tutorialStep", 4},
  };
  for (const auto& [key, value] : ints) {
    EXPECT_TRUE(Prefs::HasKey(key)) << key;
    EXPECT_EQ(Prefs::GetInt(key, -1), value) << key;
  }
  const std::vector<std::pair<const char*, float>> floats = {
      {"energyCurrent", 1234.5f}, {"muscleBapChan", 0}, {"muscleDui", 0},  {"muscleBaptay", 0},
      {"muscleVai", 0.75f},       {"muscleLung", 0},    {"muscleNguc", 0}, {"partTay", 0},
      {"partChan", 1.75f},        {"partNguc", 0},
  };
  for (const auto& [key, value] : floats) {
    EXPECT_TRUE(Prefs::HasKey(key)) << key;
    EXPECT_EQ(Prefs::GetFloat(key, -1), value) << key;
  }
  EXPECT_EQ(Prefs::GetString("energyCurrentExact"), "1234.5");
  EXPECT_EQ(Prefs::GetString("dateTimeExit"), "2027-03-04 05:06:07");
  EXPECT_EQ(dm->dateTimeExit, "2027-03-04 05:06:07");
  // Keys DataManager only reads stay unwritten.
  for (const char* key : {"levelArmExercise", "exerciseArmProgress", "isLevelUp"})
    EXPECT_FALSE(Prefs::HasKey(key)) << key;
}

TEST_F(DataManagerTest, MoneyComesBackExactlyThroughASave) {
  Open(true);
  const double max = std::numeric_limits<double>::max();
  const double cases[] = {0,    100,      16777217,    123456789.125, 0.1,
                          -5.5, 1e15 + 1, 3.4e38 * 10, max,           -max};
  for (const double money : cases) {
    gym.hud->energyCurrent = money;
    dm->SaveData();
    // The float stays for old readers, held in the float range.
    const float stored = Prefs::GetFloat("energyCurrent");
    EXPECT_TRUE(std::isfinite(stored)) << money;
    EXPECT_EQ(stored,
              static_cast<float>(std::clamp(money, -3.4028234663852886e38, 3.4028234663852886e38)))
        << money;
    dm->LoadData();
    // Money below zero is no money a player can hold: it loads as 0.
    EXPECT_EQ(dm->energyCurrent, money < 0 ? 0 : money) << money;
  }
}

TEST_F(DataManagerTest, TheFloatWinsWhenTheExactTextDoesNotAgreeWithIt) {
  Open(true);
  const struct {
    const char* exact;  // nullptr: absent
    float stored;
    double loaded;
  } cases[] = {
      {nullptr, 250.5f, 250.5},
      {"16777217", 16777216.f, 16777217},  // written together: exact wins
      {"16777217", 500.f, 500},            // the float was rewritten by a float-only writer
      {"abc", 7.f, 7},
      {"12.5x", 12.5f, 12.5},
      {"", 3.f, 3},
      {"inf", 3.4028235e38f, 3.4028234663852886e38},
      {"nan", 0.f, 0},
      {" 42", 42.f, 42},
  };
  for (const auto& c : cases) {
    Prefs::DeleteKey("energyCurrentExact");
    if (c.exact) Prefs::SetString("energyCurrentExact", c.exact);
    Prefs::SetFloat("energyCurrent", c.stored);
    dm->LoadData();
    EXPECT_EQ(dm->energyCurrent, c.loaded) << (c.exact ? c.exact : "(absent)");
  }
}

TEST_F(DataManagerTest, NoSavePathRunsBeforeTheHudHasLoaded) {
  Prefs::SetFloat("energyCurrent", 5000);
  Prefs::SetInt("levelArmSpeed", 9);
  Prefs::SetString("dateTimeExit", "2026-01-01 00:00:00");
  Open(false);
  const std::vector<std::pair<const char*, std::function<void()>>> paths = {
      {"SaveData", [&] { dm->SaveData(); }},
      {"pause", [&] { runtime->Pause(true); }},
      {"quit", [&] { runtime->Quit(); }},
      {"autosave", [&] { RunFor(DataManager::autosaveSeconds + 0.5); }},
  };
  for (const auto& [name, run] : paths) {
    run();
    EXPECT_EQ(Prefs::GetFloat("energyCurrent"), 5000) << name;
    EXPECT_EQ(Prefs::GetInt("levelArmSpeed"), 9) << name;
    EXPECT_EQ(Prefs::GetString("dateTimeExit"), "2026-01-01 00:00:00") << name;
  }
  // Without any HUD at all, as in a scene that has none yet.
  engine->Destroy(gym.hud->gameObject());
  runtime->Frame(kStep);
  ASSERT_EQ(GameUIManager::Instance, nullptr);
  dm->SaveData();
  EXPECT_EQ(Prefs::GetFloat("energyCurrent"), 5000);
}

TEST_F(DataManagerTest, PauseAndQuitSaveAndResumeDoesNot) {
  Open(true);
  const struct {
    const char* name;
    std::function<void(kg::Runtime&)> act;
    bool saves;
  } cases[] = {
      {"pause", [](kg::Runtime& r) { r.Pause(true); }, true},
      {"resume", [](kg::Runtime& r) { r.Pause(false); }, false},
      {"quit", [](kg::Runtime& r) { r.Quit(); }, true},
  };
  double money = 10;
  for (const auto& c : cases) {
    Prefs::DeleteKey("energyCurrent");
    gym.hud->energyCurrent = ++money;
    c.act(*runtime);
    EXPECT_EQ(Prefs::HasKey("energyCurrent"), c.saves) << c.name;
    if (c.saves) {
      EXPECT_EQ(Prefs::GetFloat("energyCurrent"), money) << c.name;
    }
  }
}

TEST_F(DataManagerTest, AutosaveRunsEveryFiveSecondsOfRealTime) {
  Open(true);
  kg::Time::SetTimeScale(0.1f);  // slow motion does not stretch it
  RunFor(0.1);
  gym.hud->energyCurrent = 700;
  RunFor(DataManager::autosaveSeconds - 0.3);
  EXPECT_FALSE(Prefs::HasKey("energyCurrent"));
  RunFor(0.3);
  EXPECT_EQ(Prefs::GetFloat("energyCurrent"), 700);
  gym.hud->energyCurrent = 800;
  RunFor(DataManager::autosaveSeconds);
  EXPECT_EQ(Prefs::GetFloat("energyCurrent"), 800);
  kg::Time::SetTimeScale(1);
}

TEST_F(DataManagerTest, AKilledProcessKeepsWhatTheLastAutosaveHeld) {
  kg::test::ScratchDir dir;
  UseStore(kg::PrefsStore::Open(dir.path(), nullptr));
  Open(true);  // the runtime commits the frame's writes at the end of every frame
  gym.hud->energyCurrent = 16777217;  // beyond the float's exact range
  gym.arm->levelSpeed = 3;
  RunFor(DataManager::autosaveSeconds + 0.1);
  gym.hud->energyCurrent = 99999;  // after the last autosave: lost with the process
  RunFor(1);
  store->Abandon();  // killed: nothing more reaches the file
  UseStore(kg::PrefsStore::Open(dir.path(), nullptr));
  Open(true);
  dm->LoadData();
  EXPECT_EQ(dm->energyCurrent, 16777217);
  EXPECT_EQ(dm->levelArmSpeed, 3);
  UseStore(nullptr);  // closed before its directory goes
}

TEST_F(DataManagerTest, ChangeClientSavesClearsOnlyASetMarkerAndReloads) {
  const struct {
    int client;
    int alert;  // -1: absent
    int after;  // -1: absent
  } cases[] = {{3, 1, 0}, {2, 2, 2}, {4, -1, -1}, {12, 1, 0}};
  for (const auto& c : cases) {
    UseStore(kg::PrefsStore::OpenInMemory());  // each case on a save of its own
    const std::string key = "notificationAlert" + std::to_string(c.client);
    if (c.alert >= 0) Prefs::SetInt(key, c.alert);
    Open(true);
    gym.hud->energyCurrent = 321;
    dm->changeClient(c.client);
    EXPECT_EQ(Prefs::GetFloat("energyCurrent"), 321) << c.client;
    EXPECT_EQ(Prefs::GetInt("lastClientID", -1), c.client);
    EXPECT_EQ(Prefs::HasKey(key), c.after >= 0) << key;
    if (c.after >= 0) {
      EXPECT_EQ(Prefs::GetInt(key), c.after) << key;
    }
    runtime->Frame(kStep);  // the reload happens at the end of the frame
    EXPECT_EQ(builds, 2);
    EXPECT_NE(DataManager::Instance, nullptr);
  }
}

}  // namespace
