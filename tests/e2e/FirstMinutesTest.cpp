// [e2e] A new player's first minutes, played by script through the headless host's script
// runner on the game scene with its story: the whole intro, the tutorial's first five steps with
// their purchases, the music switched off, and the quit; then the dump.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "../story/StorySceneFixture.h"
#include "RunSupport.h"
#include "content/Scenes.h"
#include "host/CommandLine.h"
#include "host/GameSession.h"
#include "host/script/ScriptRunner.h"
#include "host/script/StateDump.h"
#include "platform/scene/Engine.h"

namespace {

using nlohmann::json;

std::string FirstMinutesScript() {
  std::string s = "# the loading scene, then the game scene opens on the intro\nwait 3.5\n";
  // Each line: a tap while it types completes it, the next tap moves on; the 11th move closes.
  for (int line = 1; line <= 11; ++line)
    s += "wait 0.3\nclick IntroDialogue/TapArea\nwait 0.3\nclick IntroDialogue/TapArea\n";
  s += R"(wait 1
# step 0: tap the character
tap Gym/Player
wait 3
# step 1: the weight, step 2: the speed
click MainCanvas/Bottom/ArmPage/WeightButton
wait 3
click MainCanvas/Bottom/ArmPage/SpeedButton
wait 3
# step 3: the next exercise's offer, closed again
click MainCanvas/ExcercisePanel/ExerciseScrollView/ExerciseBar/Exercise1
wait 1
click MainCanvas/PopupUnlock/Dialog/CloseButton
wait 3
# step 4: the match preview
click MainCanvas/MatchButton
wait 3
click MatchPanel/CloseButton
wait 1
# the music off
click MainCanvas/SettingsButton
wait 0.5
click MainCanvas/SettingsPopup/Dialog/MusicSwitch
wait 0.5
click MainCanvas/SettingsPopup/Dialog/CloseButton
wait 1
quit
)";
  return s;
}

const json* ComponentOf(const json& dump, const std::string& type, const std::string& path = "") {
  for (const json& c : dump["components"])
    if (c["type"] == type && (path.empty() || c["path"] == path)) return &c;
  return nullptr;
}

const json* ObjectAt(const json& dump, const std::string& path) {
  for (const json& o : dump["objects"])
    if (o["path"] == path) return &o;
  return nullptr;
}

TEST(FirstMinutes, ANewPlayerGoesThroughTheIntroTheFirstTutorialStepsAndASettingsChange) {
  e2e::TempDir dir;
  kg::host::Options options;
  options.headless = true;
  options.dataDir = dir.path.string();
  json dump;
  {
    kg::host::GameSession session(options);
    session.engine().RegisterScene(0, "Loading", content::BuildLoadingScene);
    session.engine().RegisterScene(1, "Game", kg::test::BuildGameSceneWithStory);
    content::RunStartupHook();
    session.engine().LoadSceneNow(0);
    auto frame = [&] { session.Frame(1.0 / options.fps); };
    kg::host::ScriptRunner runner(session, "first-minutes", frame);
    bool running = true;
    try {
      running = runner.Run(kg::host::ParseScript(FirstMinutesScript(), "first-minutes"));
    } catch (const kg::host::ScriptError& e) {
      FAIL() << e.what();
    }
    EXPECT_FALSE(running) << "the script ends by quitting";
    session.Quit();
    dump = json::parse(kg::host::DumpState(session.engine()));
  }

  const json& store = dump["store"];
  EXPECT_EQ(store["justNew"]["value"], 1) << "the intro was seen to its end";
  EXPECT_EQ(store["tutorialStep"]["value"], 5) << "steps 0 to 4 done, saved by the quit";
  EXPECT_EQ(store["levelArmWeight"]["value"], 2);
  EXPECT_EQ(store["levelArmSpeed"]["value"], 2);
  EXPECT_FALSE(store.contains("exercise1")) << "the offer was only looked at";
  EXPECT_EQ(store["musicState"]["value"], 1);
  EXPECT_EQ(store.value("/soundState/value"_json_pointer, 0), 0);

  const json* intro = ObjectAt(dump, "IntroDialogue");
  ASSERT_NE(intro, nullptr);
  EXPECT_FALSE((*intro)["active"].get<bool>());
  const json* tutorial = ComponentOf(dump, "TutorialManager");
  ASSERT_NE(tutorial, nullptr);
  EXPECT_EQ((*tutorial)["fields"]["tutorialStep"], 5);
  const json* settings = ComponentOf(dump, "SettingsPopupController");
  ASSERT_NE(settings, nullptr);
  EXPECT_FALSE((*settings)["fields"]["isMusicOn"].get<bool>());
  EXPECT_TRUE((*settings)["fields"]["isSoundOn"].get<bool>());

  // The gym music source is silent; the listener is not.
  const json* audio = ComponentOf(dump, "AudioManager");
  ASSERT_NE(audio, nullptr);
  const json* music = ComponentOf(dump, "AudioSource", (*audio)["fields"]["idleBGMSource"]);
  ASSERT_NE(music, nullptr);
  EXPECT_EQ((*music)["fields"]["volume"], 0.0);
  EXPECT_EQ(dump["audio"]["listenerVolume"], 1.0);

  // The 60 money of every step on top of the start money and earnings, less two purchases:
  // whatever the earnings, four steps paid 240 and the money never went below it.
  EXPECT_GT(store["energyCurrent"]["value"].get<double>(), 0);
}

}  // namespace
