// [Script] `press PATH` keeps a finger on a control and `release PATH` lifts it: in between the
// control is held (its pressed look can be shot) and nothing has been clicked; the release
// clicks it. A release with no finger down, or on another control, and a second press fail the
// line with its file and number.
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
#include "ui/PressFeedback.h"

namespace {

struct PressRelease : ::testing::Test {
  e2e::TempDir dir;
  kg::host::Options options;
  std::optional<kg::host::GameSession> session;
  std::optional<kg::host::ScriptRunner> runner;

  void SetUp() override {
    options.headless = true;
    options.dataDir = dir.path.string();
    session.emplace(options);
    // A player past the intro and the tutorial: the HUD is free to press.
    kg::Prefs::SetInt("justNew", 1);
    kg::Prefs::SetInt("tutorialStep", 99);
    content::RegisterScenes(session->engine());
    content::RunStartupHook();
    session->engine().LoadSceneNow(0);
    FreshFinger();
    Run("wait 4\n");
  }
  void FreshFinger() {
    // Lifted away from every control, so the lift clicks nothing.
    kg::Input::SetPointer({-100, -100});
    kg::Input::ReleasePointer();
    runner.emplace(*session, "s.txt", [this] { session->Frame(1.0 / options.fps); });
    Run("wait 0.1\n");
  }
  void TearDown() override { session->Quit(); }
  void Run(const std::string& script) { runner->Run(kg::host::ParseScript(script, "s.txt")); }
  kg::GameObject* Find(const std::string& path) {
    return session->engine().ActiveScene()->Find(path);
  }
};

TEST_F(PressRelease, TheControlIsHeldBetweenPressAndReleaseAndTheReleaseClicksIt) {
  ASSERT_NE(PressFeedback::Instance, nullptr);
  kg::GameObject* opener = Find("MainCanvas/SettingsButton");
  kg::GameObject* popup = Find("MainCanvas/SettingsPopup");
  ASSERT_TRUE(opener && popup);
  Run("press MainCanvas/SettingsButton\nwait 0.3\n");
  EXPECT_EQ(PressFeedback::Instance->held(), opener);
  EXPECT_FALSE(popup->activeSelf()) << "a held finger has clicked nothing yet";
  Run("release MainCanvas/SettingsButton\n");
  EXPECT_EQ(PressFeedback::Instance->held(), nullptr);
  EXPECT_TRUE(popup->activeSelf());
}

TEST_F(PressRelease, AReleaseWithoutItsPressOrASecondPressFailsTheLine) {
  const struct {
    const char* script;
    const char* message;
  } cases[] = {
      {"release MainCanvas/SettingsButton\n", "s.txt:1: no finger is down"},
      {"press MainCanvas/SettingsButton\npress MainCanvas/MatchButton\n",
       "s.txt:2: a finger is already down on 'MainCanvas/SettingsButton'"},
      {"press MainCanvas/SettingsButton\nrelease MainCanvas/MatchButton\n",
       "s.txt:2: the finger is down on 'MainCanvas/SettingsButton', not on"},
      {"press MainCanvas/NoSuchButton\n", "s.txt:1: 'MainCanvas/NoSuchButton' names nothing"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    try {
      Run(c.script);
      ADD_FAILURE() << "accepted";
    } catch (const kg::host::ScriptError& e) {
      EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
    }
    FreshFinger();
  }
}

}  // namespace
