// [frame][SceneController] scene switching by name, and the start-up hook.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/DataController.h"
#include "data/SceneController.h"
#include "platform/base/Log.h"
#include "platform/run/Runtime.h"
#include "platform/scene/Engine.h"

namespace {

// Each test gets its own runtime with four registered scenes, and starts with Loading open and the
// start-up hook already run.
struct SceneControllerTest : ::testing::Test {
  kg::Runtime runtime;
  kg::Engine& engine = runtime.engine();
  std::vector<std::string> loaded;  // every scene load after start-up, as "name:mode"

  void SetUp() override {
    // Test is registered along with the others, so when a request to open it is ignored, an
    // unknown name cannot be the reason.
    for (auto [index, name] : {std::pair{0, "Loading"}, {1, "Game"}, {2, "Test"}, {3, "Shop"}})
      engine.RegisterScene(index, name, [](kg::Scene& s) { s.CreateObject("Root"); });
    SceneController::OnBeforeSceneLoad();
    engine.LoadSceneNow(0);
    // Added after the first load, so the load of Loading is not recorded and the list starts
    // empty.
    engine.AddSceneLoadedCallback([this](kg::Scene& s, kg::LoadSceneMode m) {
      loaded.push_back(s.name() + (m == kg::LoadSceneMode::Single ? ":single" : ":additive"));
    });
  }

  // Leaves out the engine's persistent scene, which is open besides the ones a test asks for, and
  // keeps the engine's order for the rest.
  std::vector<std::string> OpenNames() {
    std::vector<std::string> out;
    for (kg::Scene* s : engine.Scenes())
      if (s != &engine.PersistentScene()) out.push_back(s->name());
    return out;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) runtime.Frame(1.0 / 60);
  }
};

TEST_F(SceneControllerTest, StartupHookCreatesTheTableReaders) {
  EXPECT_NE(DataController::playerFightVO, nullptr);
  EXPECT_NE(DataController::rewardVO, nullptr);
}

// The current scene name starts as Test although Loading is what is open. The request matches that
// name and is dropped, so nothing loads even after three frames.
TEST_F(SceneControllerTest, OpeningTestRightAfterStartupDoesNothing) {
  ASSERT_EQ(SceneController::CurrentScene, "Test");
  SceneController::OpenScene("Test");
  Frames(3);
  EXPECT_TRUE(loaded.empty());
  EXPECT_EQ(OpenNames(), std::vector<std::string>{"Loading"});
}

TEST_F(SceneControllerTest, OpenSceneReplacesEverythingAndForgetsSubScenes) {
  SceneController::OpenSubScene("Shop");
  Frames(1);
  SceneController::OpenScene("Game");
  // The name and the sub-scene list change within the call, while the load itself is checked only
  // after the next frame.
  EXPECT_EQ(SceneController::CurrentScene, "Game");
  EXPECT_TRUE(SceneController::ListCurrentSubScene.empty());
  Frames(1);
  EXPECT_EQ(OpenNames(), std::vector<std::string>{"Game"});
  EXPECT_EQ(loaded, (std::vector<std::string>{"Shop:additive", "Game:single"}));
  // Names compare ordinally: "game" is not "Game", and no scene has that name.
  SceneController::OpenScene("Game");
  // Both calls must be dropped, the one before as already current and this one as unknown, so the
  // load count stays at 2.
  SceneController::OpenScene("game");
  Frames(1);
  EXPECT_EQ(SceneController::CurrentScene, "Game");
  EXPECT_EQ(loaded.size(), 2u);
}

// The second request comes before the first load has had a frame to run, and the third comes after
// it. Both are refused, so a pending sub-scene counts as open just as a loaded one does.
TEST_F(SceneControllerTest, SameSubSceneTwiceLoadsOnce) {
  SceneController::OpenSubScene("Shop");
  SceneController::OpenSubScene("Shop");
  Frames(1);
  SceneController::OpenSubScene("Shop");
  Frames(1);
  EXPECT_EQ(SceneController::ListCurrentSubScene, std::vector<std::string>{"Shop"});
  EXPECT_EQ(OpenNames(), (std::vector<std::string>{"Loading", "Shop"}));
  EXPECT_EQ(loaded, std::vector<std::string>{"Shop:additive"});
}

TEST_F(SceneControllerTest, ClosingASubSceneNeverOpenedDoesNothing) {
  SceneController::OpenSubScene("Shop");
  Frames(1);
  // Three ways of not being open: a registered scene that was not opened, the open one in the
  // wrong case, and a name no scene has.
  for (const char* name : {"Game", "shop", "Nowhere"}) {
    SceneController::CloseSubScene(name);
    Frames(3);
    EXPECT_EQ(SceneController::ListCurrentSubScene, std::vector<std::string>{"Shop"}) << name;
    EXPECT_EQ(OpenNames(), (std::vector<std::string>{"Loading", "Shop"})) << name;
  }
  SceneController::CloseSubScene("Shop");
  // The name leaves the list within the call. The scene itself is given three frames to go.
  EXPECT_TRUE(SceneController::ListCurrentSubScene.empty());
  Frames(3);
  EXPECT_EQ(OpenNames(), std::vector<std::string>{"Loading"});
  // Closed, it can be opened again.
  SceneController::OpenSubScene("Shop");
  Frames(1);
  EXPECT_EQ(OpenNames(), (std::vector<std::string>{"Loading", "Shop"}));
}

TEST_F(SceneControllerTest, UnregisteredNameIsReportedAndChangesNothing) {
  SceneController::OpenScene("Arena");
  SceneController::OpenSubScene("Arena");
  Frames(2);
  EXPECT_EQ(SceneController::CurrentScene, "Test");
  EXPECT_TRUE(SceneController::ListCurrentSubScene.empty());
  EXPECT_EQ(OpenNames(), std::vector<std::string>{"Loading"});
  // Counts log lines with the name in single quotes. Two are expected, one from OpenScene and one
  // from OpenSubScene.
  int mentions = 0;
  for (const std::string& line : kg::Log::Lines())
    if (line.find("'Arena'") != std::string::npos) ++mentions;
  EXPECT_EQ(mentions, 2);
}

// A host or a test may run the game more than once in one process: each run starts from what a
// fresh process holds, whatever the last one left.
TEST(SceneControllerAcrossRuns, ANewRunHasNoSceneOpenedByNameAndNoTableReaders) {
  // The runtime lives inside the loop, so each pass ends by destroying it. The second pass starts
  // after the first has left Game as the current scene, Shop in the list and the readers created,
  // and must see none of that.
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    kg::Runtime runtime;
    EXPECT_EQ(SceneController::CurrentScene, "Test");
    EXPECT_TRUE(SceneController::ListCurrentSubScene.empty());
    EXPECT_EQ(DataController::playerFightVO, nullptr);
    EXPECT_EQ(DataController::rewardVO, nullptr);
    for (auto [index, name] : {std::pair{0, "Loading"}, {1, "Game"}, {3, "Shop"}})
      runtime.engine().RegisterScene(index, name, [](kg::Scene& s) { s.CreateObject("Root"); });
    SceneController::OnBeforeSceneLoad();
    runtime.engine().LoadSceneNow(0);
    SceneController::OpenSubScene("Shop");
    SceneController::OpenScene("Game");
    // Opening Game has emptied the sub-scene list, so this second request for Shop is accepted and
    // not taken for a repeat. The list then holds Shop once.
    SceneController::OpenSubScene("Shop");
    runtime.Frame(1.0 / 60);
    ASSERT_EQ(SceneController::CurrentScene, "Game");
    ASSERT_EQ(SceneController::ListCurrentSubScene, std::vector<std::string>{"Shop"});
  }
}

}  // namespace
