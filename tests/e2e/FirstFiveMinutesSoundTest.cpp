// [e2e] What a new player hears in the first five minutes, played by script on the game scene
// with its story: the intro, the tutorial's steps and purchases, a level-up and its claim, a
// match to the result (with the interstitial over it) and the claim. Each action is one script
// line; the sounds that started in the frames of that line are its answer, so each sound is
// held to the moment of its action. The timed sounds of the match are held to their timeline.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../story/StorySceneFixture.h"
#include "RunSupport.h"
#include "content/Scenes.h"
#include "fight/ClientFightController.h"
#include "fight/OpponentFightController.h"
#include "frame/EffectsSource.h"
#include "host/CommandLine.h"
#include "host/GameSession.h"
#include "host/script/ScriptRunner.h"
#include "platform/audio/AudioListener.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace {

struct Play {
  std::string clip;
  double t;
  float volume;
};

class FirstFiveMinutes : public ::testing::Test {
 protected:
  void SetUp() override {
    options.headless = true;
    options.dataDir = dir.path.string();
    session = std::make_unique<kg::host::GameSession>(options);
    session->engine().RegisterScene(0, "Loading", content::BuildLoadingScene);
    session->engine().RegisterScene(1, "Game", kg::test::BuildGameSceneWithStory);
    content::RunStartupHook();
    session->engine().LoadSceneNow(0);
    runner = std::make_unique<kg::host::ScriptRunner>(
        *session, "first-five-minutes", [this] { session->Frame(1.0 / options.fps); });
  }
  void TearDown() override {
    runner.reset();
    session.reset();
  }

  // Runs one script line and returns the sounds that started while it ran.
  std::vector<Play> Do(const std::string& line) {
    const double from = kg::Time::unscaledTime();
    try {
      runner->Run(kg::host::ParseScript(line + "\n", "first-five-minutes"));
    } catch (const kg::host::ScriptError& e) {
      ADD_FAILURE() << e.what();
    }
    std::vector<Play> out;
    for (const kg::AudioPlay& p : kg::AudioListener::Plays())
      if (p.time > from) out.push_back({p.clip, p.time, p.volume});
    log.insert(log.end(), out.begin(), out.end());
    return out;
  }

  static bool Has(const std::vector<Play>& plays, const std::string& prefix) {
    return std::any_of(plays.begin(), plays.end(),
                       [&](const Play& p) { return p.clip.rfind(prefix, 0) == 0; });
  }
  static std::string Names(const std::vector<Play>& plays) {
    std::string s;
    for (const Play& p : plays) s += p.clip + " ";
    return s;
  }
  // The start of the first play of `clip` at or after `from` in the whole log, or -1.
  double FirstAt(const std::string& clip, double from = 0) const {
    for (const Play& p : log)
      if (p.clip == clip && p.t >= from) return p.t;
    return -1;
  }

  e2e::TempDir dir;
  kg::host::Options options;
  std::unique_ptr<kg::host::GameSession> session;
  std::unique_ptr<kg::host::ScriptRunner> runner;
  std::vector<Play> log;  // every play since the start
};

TEST_F(FirstFiveMinutes, EveryActionIsAnsweredBySoundAtItsMoment) {
  Do("wait 3.5");
  EXPECT_TRUE(Has(log, "gym_music")) << "the gym music opens the game scene";
  for (int line = 1; line <= 11; ++line) {
    Do("wait 0.3");
    const auto typed = Do("click IntroDialogue/TapArea");
    EXPECT_TRUE(Has(typed, "button_press") && Has(typed, "button_release"))
        << "intro line " << line << ": " << Names(typed);
    Do("wait 0.3");
    Do("click IntroDialogue/TapArea");
  }
  Do("wait 1");

  // The player's own actions, each with the sounds it must start in its own frames.
  const struct {
    const char* line;
    std::vector<const char*> sounds;
  } actions[] = {
      {"tap Gym/Player", {"tap_"}},
      {"wait 3", {"coin_"}},  // the money flies home while the character trains
      {"click MainCanvas/Bottom/ArmPage/WeightButton",
       {"button_press", "button_release", "upgrade_click", "purchase_2"}},
      {"wait 3", {}},
      {"click MainCanvas/Bottom/ArmPage/SpeedButton", {"upgrade_click", "purchase_2"}},
      {"wait 3", {}},
      {"click MainCanvas/ExcercisePanel/ExerciseScrollView/ExerciseBar/Exercise1", {"popup_open"}},
      {"wait 1", {}},
      {"click MainCanvas/PopupUnlock/Dialog/CloseButton", {"popup_close"}},
      {"wait 3", {}},
      {"click MainCanvas/MatchButton", {"popup_open"}},
      {"wait 3", {}},
      {"click MatchPanel/CloseButton", {"popup_close"}},
  };
  for (const auto& a : actions) {
    const auto heard = Do(a.line);
    for (const char* s : a.sounds)
      EXPECT_TRUE(Has(heard, s)) << a.line << " should sound " << s << "; heard " << Names(heard);
  }

  // A burst of taps: each answers, and no two in a row sound alike.
  std::string last;
  for (int i = 0; i < 6; ++i) {
    const auto heard = Do("tap Gym/Player");
    ASSERT_TRUE(Has(heard, "tap_")) << "tap " << i << ": " << Names(heard);
    const std::string tap = std::find_if(heard.begin(), heard.end(), [](const Play& p) {
                              return p.clip.rfind("tap_", 0) == 0;
                            })->clip;
    EXPECT_NE(tap, last) << "tap " << i;
    last = tap;
    Do("wait 0.15");
  }
  // The clients' tab, and a press on a client still locked: the soft refusal, no click.
  EXPECT_TRUE(Has(Do("click MainCanvas/LowerTabs/ChampionTab"), "tab_switch"));
  Do("wait 0.5");
  const auto locked = Do("click MainCanvas/ChampionPanel/ClientScrollView/ButtonHolder/Client1");
  EXPECT_TRUE(Has(locked, "refuse") && !Has(locked, "button_")) << Names(locked);
  Do("wait 0.5");
  EXPECT_TRUE(Has(Do("click MainCanvas/LowerTabs/ExcerciseTab"), "tab_switch"));
  Do("wait 0.5");

  // Training until the level bar fills: each tap answers, the bar's filling sounds once.
  for (int i = 0; i < 20 && FirstAt("level_up_ready") < 0; ++i) {
    EXPECT_TRUE(Has(Do("tap Gym/Player"), "tap_"));
    Do("wait 2");
  }
  ASSERT_GE(FirstAt("level_up_ready"), 0) << "the level bar never filled";
  // The level-up popup comes up with the collect click (its own, as it shows).
  auto levelUp = Do("click MainCanvas/LevelPanel/LevelUpBtn");
  const auto entering = Do("wait 0.5");
  levelUp.insert(levelUp.end(), entering.begin(), entering.end());
  EXPECT_TRUE(Has(levelUp, "collect_click")) << Names(levelUp);
  Do("wait 1");
  const auto claimed = Do("click MainCanvas/LevelUpPopup/Dialog/ClaimButton");
  EXPECT_TRUE(Has(claimed, "level_up_claim") && Has(claimed, "count_up")) << Names(claimed);
  Do("wait 2");

  // The match: the fight music with the fight button, then the arena's timeline.
  EXPECT_TRUE(Has(Do("click MainCanvas/MatchButton"), "popup_open"));
  Do("wait 1");
  const auto fight = Do("click FightSceneController.fightBtn");
  EXPECT_TRUE(Has(fight, "fight_music")) << Names(fight);
  const double fightAt = FirstAt("fight_music");
  Do("wait 8.8");
  Do("drag FightSceneController.PowerBtn 540");  // the finger stays clear of the claim
  const OpponentFightController* opponent = OpponentFightController::instance;
  const ClientFightController* client = ClientFightController::instance;
  ASSERT_NE(opponent, nullptr);
  ASSERT_NE(client, nullptr);
  for (int i = 0; i < 200 && !opponent->knockedOut() && !client->knockedOut(); ++i) {
    Do("screentap");
    Do("wait 0.3");
  }
  // The seeded run is won today; a balance that lets the opponent win sounds the loss.
  const bool won = opponent->knockedOut();
  ASSERT_TRUE(won || client->knockedOut()) << "nobody was knocked out";
  Do("wait 9");

  // The arena shows 5 s after the fight button; "3" with it, "Fight!" 2.8 s and the bell
  // 3.6 s after; the numbers a second apart. One frame of slack each.
  const double arena = FirstAt("voice_3", fightAt);
  const double frame = 1.0 / options.fps + 1e-6;
  EXPECT_NEAR(arena - fightAt, 5, frame);
  EXPECT_NEAR(FirstAt("voice_2", arena) - arena, 1, frame);
  EXPECT_NEAR(FirstAt("voice_1", arena) - arena, 2, frame);
  EXPECT_NEAR(FirstAt("countdown_tick", arena), arena, 1e-9);
  EXPECT_NEAR(FirstAt("voice_fight", arena) - arena, 2.8, frame);
  EXPECT_NEAR(FirstAt("bell", arena) - arena, 3.6, frame);

  // The knock-out: the roar with the last blow (a won match's is the finishing blow, with the
  // slow motion just before); the voice at 1 s of game time (longer in real time by what is
  // left of the slow motion), the bell 2 s later, the sting with the result once the
  // interstitial (1 s in the headless host, opening the frame after the result) has closed.
  const double ko = FirstAt("crowd_roar", arena);
  ASSERT_GE(ko, 0);
  if (won) {
    EXPECT_NEAR(FirstAt("power_punch_landed", arena), ko, 1e-9);
    EXPECT_LT(FirstAt("slow_motion", arena), ko);
  }
  const double voice = FirstAt("voice_ko", ko);
  EXPECT_GE(voice - ko, 1 - frame);
  EXPECT_LE(voice - ko, 1 + 0.54 + frame);
  EXPECT_NEAR(FirstAt("bell", voice) - voice, 2, frame);
  const char* stingClip = won ? "win" : "lose";
  const double sting = FirstAt(stingClip, voice);
  EXPECT_NEAR(sting - voice, 4 + 1 + frame, 2 * frame) << "the sting waits for the ad to close";
  for (const Play& p : log) {
    if (p.clip == stingClip) {
      EXPECT_GT(p.volume, 0) << "the sting is heard, not lost under the ad";
    }
  }

  const auto collect =
      Do(won ? "click ResultCanvas/WinUI/ClaimButton" : "click ResultCanvas/LoseUI/ClaimButton");
  EXPECT_TRUE(Has(collect, "claim")) << Names(collect);
  Do("wait 2");

  // Every sound of the match's blows and crowd was heard; at least 15 distinct sounds in all.
  for (const char* s : {"swing_light", "swing_medium", "swing_kick", "get_punched", "punch_landed",
                        "get_kicked", "kick_landed", "crowd_cheer"})
    EXPECT_GE(FirstAt(s, arena), 0) << s;
  std::set<std::string> distinct;
  for (const Play& p : log) distinct.insert(p.clip);
  EXPECT_GE(distinct.size(), 15u);
  std::string all;
  for (const auto& d : distinct) all += d + " ";
  RecordProperty("sounds", all);

  EXPECT_LT(kg::Time::unscaledTime(), 300) << "the session is a new player's first five minutes";

  // Nothing sounded while the interstitial held the sound at 0.
  const double adFrom = voice + 4, adTo = sting;
  for (const Play& p : log) {
    if (p.t > adFrom && p.t < adTo) {
      EXPECT_EQ(p.volume, 0) << p.clip << " under the ad";
    }
  }
}

TEST_F(FirstFiveMinutes, WithTheSoundSwitchedOffNothingIsHeard) {
  Do("wait 3.5");
  for (int line = 1; line <= 11; ++line) {
    Do("wait 0.3");
    Do("click IntroDialogue/TapArea");
    Do("wait 0.3");
    Do("click IntroDialogue/TapArea");
  }
  Do("wait 1");
  Do("click MainCanvas/SettingsButton");
  Do("wait 0.5");
  Do("click MainCanvas/SettingsPopup/Dialog/SoundSwitch");
  Do("wait 0.5");
  Do("click MainCanvas/SettingsPopup/Dialog/CloseButton");
  const double off = kg::Time::unscaledTime();
  Do("tap Gym/Player");
  Do("wait 3");
  Do("click MainCanvas/Bottom/ArmPage/WeightButton");
  Do("wait 3");
  int after = 0;
  for (const Play& p : log)
    if (p.t > off) {
      ++after;
      EXPECT_EQ(p.volume, 0) << p.clip << " with the sound off";
    }
  EXPECT_GT(after, 3) << "the actions still play their sounds, silently";
}

}  // namespace
