// [Script] `swipe PATH DX DY` drags a finger from an interface element: swiped from a client
// card, the client list scrolls to its far end and shows a later client, and nobody is chosen.
// A bad distance or a hidden element fails the line with its file and number.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "../../e2e/RunSupport.h"
#include "content/Scenes.h"
#include "host/CommandLine.h"
#include "host/GameSession.h"
#include "host/script/ScriptRunner.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/store/Prefs.h"
#include "platform/ui/EventSystem.h"

namespace {

const std::string kCards = "MainCanvas/ChampionPanel/ClientScrollView/ButtonHolder/";

struct Swipe : ::testing::Test {
  e2e::TempDir dir;
  kg::host::Options options;
  std::optional<kg::host::GameSession> session;
  std::optional<kg::host::ScriptRunner> runner;

  void SetUp() override {
    options.headless = true;
    options.dataDir = dir.path.string();
    session.emplace(options);
    kg::Prefs::SetInt("justNew", 1);
    kg::Prefs::SetInt("tutorialStep", 99);
    kg::Prefs::SetInt("lastUnlockedClient", 6);
    content::RegisterScenes(session->engine());
    content::RunStartupHook();
    session->engine().LoadSceneNow(0);
    kg::Input::SetPointer({-100, -100});
    kg::Input::ReleasePointer();
    runner.emplace(*session, "s.txt", [this] { session->Frame(1.0 / options.fps); });
    Run("wait 4\nclick MainCanvas/LowerTabs/ChampionTab\nwait 0.6\n");
  }
  void TearDown() override { session->Quit(); }
  void Run(const std::string& script) { runner->Run(kg::host::ParseScript(script, "s.txt")); }
  bool Shown(const std::string& card) {
    return kg::EventSystem::Current()->IsShown(
        session->engine().ActiveScene()->Find(kCards + card));
  }
};

TEST_F(Swipe, ASwipeFromACardScrollsTheListToALaterClientAndChoosesNobody) {
  ASSERT_FALSE(Shown("Client9"));
  Run("swipe " + kCards + "Client1 -1500 0\nwait 2\n");
  EXPECT_TRUE(Shown("Client9"));
  EXPECT_FALSE(Shown("Client0"));
  EXPECT_EQ(kg::Prefs::GetInt("lastClientID"), 0);
  // From there a click reaches the unlocked client 6.
  Run("click " + kCards + "Client6\nwait 0.5\n");
  EXPECT_EQ(kg::Prefs::GetInt("lastClientID"), 6);
}

TEST_F(Swipe, ABadSwipeFailsTheLine) {
  const struct {
    const char* script;
    const char* message;
  } cases[] = {
      {"swipe MainCanvas/ChampionTab far 0\n", "s.txt:1: swipe wants a distance"},
      {"swipe MainCanvas/ChampionTab 0 nan\n", "s.txt:1: swipe wants a distance"},
      {"swipe MainCanvas/ChampionTab -100\n", "s.txt:1: 'swipe' takes 3 argument(s)"},
      {"wait 0\nswipe MainCanvas/ChampionPanel/ClientScrollView/ButtonHolder/Client9 -100 0\n",
       "s.txt:2: 'MainCanvas/ChampionPanel/ClientScrollView/ButtonHolder/Client9' is not shown"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    try {
      Run(c.script);
      ADD_FAILURE() << "accepted";
    } catch (const kg::host::ScriptError& e) {
      EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
    }
  }
}

}  // namespace
