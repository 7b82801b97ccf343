// Saved progress on the real game scene: the first start, a quit in the hand-over frame, every
// key through a quit and a new run, the autosave, and a process killed mid-play.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "../platform/ScratchDir.h"
#include "content/Scenes.h"
#include "gym/ArmManager.h"
#include "gym/BodyManager.h"
#include "gym/DataManager.h"
#include "gym/GameUIManager.h"
#include "gym/LegManager.h"
#include "host/GameSession.h"
#include "platform/run/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/store/Prefs.h"
#include "platform/store/PrefsStore.h"

namespace {

using kg::Prefs;

constexpr double kFrame = 1.0 / 60;

// The game as one run of the host makes it (a session: the store committed at the end of every
// frame and flushed on pause and quit), on a store file in a scratch directory, with the game
// scene opened directly.
class DataManagerSceneTest : public ::testing::Test {
 protected:
  kg::test::ScratchDir dir;
  std::unique_ptr<kg::PrefsStore> store;
  std::unique_ptr<kg::host::GameSession> session;
  kg::Engine* engine = nullptr;  // the session's

  void SetUp() override { OpenStore(); }
  void TearDown() override {
    CloseRun();
    between.reset();
    store.reset();
  }
  void OpenStore() {
    store = kg::PrefsStore::Open(dir.path(), nullptr);
    CloseRun();
  }
  // Builds and wakes the game scene; no frame has run yet (the hand-over frame).
  void StartRun() {
    CloseRun();
    between.reset();
    kg::host::Options options;
    options.headless = true;
    session = std::make_unique<kg::host::GameSession>(options, *store);
    engine = &session->engine();
    content::RunStartupHook();
    content::RegisterScenes(*engine);
    engine->LoadSceneNow(1);
  }
  // Until the next run the store stays bound (by a runtime with no scene), so what a test
  // writes there the next run finds.
  void CloseRun() {
    engine = nullptr;
    session.reset();
    if (!between) between.emplace(*store);
  }
  // The process dies: nothing after the last commit reaches the file.
  void Kill() {
    store->Abandon();
    engine = nullptr;
    session.reset();
    between.reset();
    store.reset();
    OpenStore();
  }
  void Seconds(double s) {
    for (int i = 0, n = static_cast<int>(std::lround(s / kFrame)); i < n; ++i)
      session->Frame(kFrame);
  }
  GameUIManager& Hud() {
    EXPECT_NE(GameUIManager::Instance, nullptr);
    return *GameUIManager::Instance;
  }

 private:
  std::optional<kg::Runtime> between;  // while no run is open
};

TEST_F(DataManagerSceneTest, AKillRightAfterTheFirstStartKeepsTheFirstStartMoney) {
  StartRun();
  session->Frame(kFrame);
  EXPECT_EQ(Hud().energyCurrent, 100);
  Kill();
  EXPECT_EQ(store->GetInt("firstTimePlayer", 0), 1);
  EXPECT_EQ(store->GetFloat("energyCurrent", 0), 100);
  StartRun();
  session->Frame(kFrame);
  EXPECT_EQ(Hud().energyCurrent, 100);  // granted once, and not lost
}

TEST_F(DataManagerSceneTest, AQuitOrPauseInTheHandOverFrameChangesNothing) {
  for (const bool quit : {true, false}) {
    store->DeleteAll();  // an empty save for each case
    Prefs::SetInt("firstTimePlayer", 1);
    Prefs::SetFloat("energyCurrent", 5000);
    Prefs::SetString("energyCurrentExact", "5000");
    Prefs::SetInt("levelLegSpeed", 6);
    Prefs::SetString("dateTimeExit", "2026-01-01 00:00:00");
    Prefs::Save();
    const auto before = store->Snapshot();
    StartRun();
    if (quit)
      session->Quit();
    else
      session->Pause(true);
    const auto after = store->Snapshot();
    ASSERT_EQ(after.size(), before.size()) << (quit ? "quit" : "pause");
    for (std::size_t i = 0; i < before.size(); ++i) {
      EXPECT_EQ(after[i].key, before[i].key);
      EXPECT_EQ(after[i].value, before[i].value) << after[i].key;
    }
    CloseRun();
  }
}

TEST_F(DataManagerSceneTest, EveryKeyComesBackInTheNextRun) {
  StartRun();
  Seconds(0.5);
  Hud().energyCurrent = 123456789.375;  // beyond what a float holds exactly
  ArmManager::Instance->levelSpeed = 3;
  ArmManager::Instance->levelWeight = 4;
  LegManager::Instance->levelSpeed = 5;
  LegManager::Instance->levelWeight = 2;
  BodyManager::Instance->levelSpeed = 7;
  BodyManager::Instance->levelWeight = 6;
  Hud().OnClickButtonBody();
  DataManager::Instance->soundStatus = 0;
  DataManager::Instance->totalDiamond = 12;
  session->Quit();
  CloseRun();
  // The page is stored as left; the next run opens the selected exercise's page over it.
  EXPECT_EQ(Prefs::GetInt("numPartOpening"), 2);

  StartRun();
  session->Frame(kFrame);
  const DataManager& data = *DataManager::Instance;
  EXPECT_EQ(Hud().energyCurrent, 123456789.375);
  EXPECT_EQ(data.energyCurrent, 123456789.375);
  EXPECT_EQ(ArmManager::Instance->levelSpeed, 3);
  EXPECT_EQ(ArmManager::Instance->levelWeight, 4);
  EXPECT_EQ(LegManager::Instance->levelSpeed, 5);
  EXPECT_EQ(LegManager::Instance->levelWeight, 2);
  EXPECT_EQ(BodyManager::Instance->levelSpeed, 7);
  EXPECT_EQ(BodyManager::Instance->levelWeight, 6);
  EXPECT_EQ(data.levelArmSpeed, 3);
  EXPECT_EQ(data.soundStatus, 0);
  EXPECT_EQ(data.totalDiamond, 12);
  EXPECT_EQ(data.numPartUnlock, 3);
  EXPECT_FALSE(data.dateTimeExit.empty());
}

TEST_F(DataManagerSceneTest, StoredZeroLevelsReadAsOne) {
  for (const char* key : {"levelArmSpeed", "levelArmWeight", "levelLegSpeed", "levelLegWeight",
                          "levelBodySpeed", "levelBodyWeight", "levelArmExercise"})
    Prefs::SetInt(key, 0);
  StartRun();
  session->Frame(kFrame);
  const DataManager& data = *DataManager::Instance;
  for (const int level :
       {data.levelArmSpeed, data.levelArmWeight, data.levelLegSpeed, data.levelLegWeight,
        data.levelBodySpeed, data.levelBodyWeight, data.levelArmExercise})
    EXPECT_EQ(level, 1);
  EXPECT_EQ(ArmManager::Instance->levelSpeed, 1);
  EXPECT_EQ(BodyManager::Instance->levelWeight, 1);
}

TEST_F(DataManagerSceneTest, AKilledProcessKeepsWhatTheLastAutosaveHeld) {
  StartRun();
  Seconds(1);
  Hud().energyCurrent = 16777217;
  LegManager::Instance->levelWeight = 4;
  Seconds(DataManager::autosaveSeconds - 0.5);  // the autosave at 5 s of play
  const double saved = Hud().energyCurrent;     // the workout went on earning meanwhile
  Seconds(0.2);
  Hud().energyCurrent = 99999999;  // after the autosave: lost with the process
  Seconds(1);
  Kill();

  StartRun();
  session->Frame(kFrame);
  EXPECT_EQ(Hud().energyCurrent, saved);
  EXPECT_GE(saved, 16777217);
  EXPECT_EQ(LegManager::Instance->levelWeight, 4);
}

}  // namespace
