// The welcome-back popup on the real game scene: what an absence pays, what refuses to pay, and
// that a collect pays once while a run killed before it pays again.
#include "gym/OfflineEarnings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "GameSceneFixture.h"
#include "gym/ArmManager.h"
#include "gym/GameUIManager.h"
#include "gym/PlayerController.h"
#include "platform/base/Clock.h"
#include "platform/base/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/sdk/Services.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Widgets.h"

namespace {

// The tests place an exit stamp in the preferences, open the game scene under a clock they control
// and check what the popup offers and pays. AwayFor writes the stamp, Later moves the clock
// between runs, and Close followed by Open stands for a killed and restarted game. Expected
// amounts come from the current income and animation speed, so they follow the balance data. Money
// read before and after a collect shows what was paid, with workout payouts taken out where time
// passes in between.
class OfflineTest : public kg::test::GameSceneFixture {
 protected:
  int64_t now = kg::Clock::ToTicks({2026, 6, 1, 12, 0, 0});

  // The base set-up comes first, then the clock and a save of a player past the tutorial: step 7
  // lets the popup appear, while step 6 still holds it back.
  void SetUp() override {
    GameSceneFixture::SetUp();
    SetNow(now);
    kg::Prefs::SetInt("firstTimePlayer", 1);
    kg::Prefs::SetInt("tutorialStep", 7);
    kg::Prefs::SetFloat("energyCurrent", 1000);
  }
  // The stamp is counted back from the current UTC second. A negative argument puts it in the
  // future, as the test of a clock that went back needs.
  void AwayFor(int64_t seconds) {
    kg::Prefs::SetString(OfflineEarnings::kUtcKey,
                         std::to_string(OfflineEarnings::UtcNowSeconds() - seconds));
  }
  // Only the clock moves; no frames run, so the workout earns nothing in this time.
  void Later(double seconds) {
    now += static_cast<int64_t>(seconds * kg::Clock::kTicksPerSecond);
    SetNow(now);
  }
  OfflineEarnings& Earnings() { return *OfflineEarnings::Instance; }
  bool Shown() { return Earnings().popup->activeSelf(); }
  // What a second of the current workout pays, by the game's own income and pace.
  double PerSecond() { return PlayerController::Income() * ArmManager::Instance->animSpeed / 3; }
  double Money() { return GameUIManager::Instance->energyCurrent; }
  bool Logged(const std::string& words) {
    for (const auto& l : kg::Log::Lines())
      if (l.find(words) != std::string::npos) return true;
    return false;
  }
};

// Payment starts at 60 seconds, so 59 shows nothing. Five hours and 17 seconds are 18017 seconds,
// which the cap cuts to 7200.
TEST_F(OfflineTest, AnAbsencePaysTheWorkoutsIncomeForItsSecondsUpToTwoHours) {
  struct Case {
    const char* what;
    int64_t away;
    bool shown;
    int seconds;
    const char* text;
  } cases[] = {
      {"an hour", 3600, true, 3600, "1h "},
      {"a minute", 60, true, 60, "1m "},
      {"under a minute", 59, false, 0, ""},
      {"five hours, capped", 5 * 3600 + 17, true, 7200, "2h "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Close();  // the run before leaves its own stamp; then the absence
    AwayFor(c.away);
    Open();
    EXPECT_EQ(Shown(), c.shown);
    if (c.shown) {
      EXPECT_EQ(Earnings().secondsAway, c.seconds);
      // One repetition takes 3 / animSpeed seconds. With an income of 10 and a speed of 1.5, a
      // second pays 10 * 1.5 / 3 = 5, and an hour pays 18000; fractions of the total are dropped.
      EXPECT_DOUBLE_EQ(Earnings().amount, std::floor(PerSecond() * c.seconds));
      EXPECT_EQ(Earnings().awayText->text, c.text);
    }
    // Without this collect the unpaid seconds would carry over into the next case.
    if (c.shown) Earnings().Collect();
  }
}

TEST_F(OfflineTest, AClockThatWentBackOrAStampItCannotReadPaysNothingAndSaysWhy) {
  struct Case {
    const char* what;
    const char* stored;  // null: an hour in the future
    const char* logged;
  } cases[] = {
      {"future", nullptr, "in the future"},
      {"words", "yesterday", "unreadable"},
      {"fraction", "1781000000.5", "unreadable"},
      {"negative", "-5", "unreadable"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Close();
    if (c.stored)
      kg::Prefs::SetString(OfflineEarnings::kUtcKey, c.stored);
    else
      AwayFor(-3600);
    Open();
    EXPECT_FALSE(Shown());
    // Hiding the popup is not enough: nothing may stay pending either, or a later run could pay
    // for a stamp that was refused.
    EXPECT_FALSE(Earnings().pending);
    EXPECT_TRUE(Logged(c.logged));
  }
}

TEST_F(OfflineTest, AnOlderSaveIsMeasuredFromItsLocalExitTime) {
  // Only the older key is written, as local time in text form, 1800 seconds before now.
  kg::Prefs::SetString(
      "dateTimeExit",
      kg::Clock::ToText(kg::Clock::FromTicks(now - 1800 * kg::Clock::kTicksPerSecond)));
  Open();
  ASSERT_TRUE(Shown());
  EXPECT_EQ(Earnings().secondsAway, 1800);
}

// Steps 1 to 3 are the tutorial's first purchases; a player at any later step meets the popup,
// the step a real player stops at (5, until a tournament is won) and the HUD's own rule for its
// offline popup (hidden up to step 6) notwithstanding.
TEST_F(OfflineTest, TheTutorialsFirstPurchasesKeepThePopupHiddenAndEveryLaterStepShowsIt) {
  for (int step = 0; step <= 7; ++step) {
    SCOPED_TRACE("tutorial step " + std::to_string(step));
    Close();
    kg::Prefs::SetInt("tutorialStep", step);
    kg::Prefs::SetInt(OfflineEarnings::kPendingKey, 0);
    AwayFor(3600);
    Open();
    Seconds(3);  // the tutorial's routines at the load have run
    const bool due = step >= 4;
    EXPECT_EQ(Shown(), due);
    EXPECT_EQ(Earnings().pending, due);
    EXPECT_TRUE(Earnings().popup->activeInHierarchy() == due);
    EXPECT_FALSE(GameUIManager::Instance->popupOffline->activeSelf());
    if (due) Earnings().Collect();
  }
}

TEST_F(OfflineTest, SecondsLeftUncollectedAndANewAbsenceShareTheOneCap) {
  struct Case {
    int carried;
    int64_t away;
    int seconds;
  } cases[] = {{5000, 5000, 7200}, {3000, 600, 3600}, {7200, 60, 7200}, {30, 40, 70}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.carried) + " s carried, " + std::to_string(c.away) + " s away");
    Close();
    kg::Prefs::SetInt(OfflineEarnings::kPendingKey, c.carried);
    AwayFor(c.away);
    Open();
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Earnings().secondsAway, c.seconds);
    EXPECT_DOUBLE_EQ(Earnings().amount, std::floor(PerSecond() * c.seconds));
    // What is kept for a run that dies before the collect reads back as it was written.
    EXPECT_EQ(kg::Prefs::GetInt(OfflineEarnings::kPendingKey, -1), c.seconds);
    Earnings().Collect();
  }
}

TEST_F(OfflineTest, ARunKilledAtOnceAfterThePopupShowedDoesNotMeasureTheSameAbsenceTwice) {
  AwayFor(3000);
  Open();
  ASSERT_TRUE(Shown());
  Close();  // killed in its first frame, before any autosave
  Later(10);
  Open();
  ASSERT_TRUE(Shown());
  EXPECT_GE(Earnings().secondsAway, 3010);
  EXPECT_LE(Earnings().secondsAway, 3011);
}

// The clock set two hours ahead, the welcome-back collected, the clock set back, a restart:
// five times over. Only the first trip ahead can look like an absence; the way back and every
// later trip pay nothing, and a session played meanwhile counts as present.
TEST_F(OfflineTest, AClockMovedAheadAndBackFiveTimesPaysAtMostOneCap) {
  Close();
  AwayFor(0);
  const int64_t real = now;
  const double start = kg::Prefs::GetFloat("energyCurrent", 0);
  double paid = 0;
  double cap = 0;  // what two hours of the workout pay
  for (int cycle = 0; cycle < 5; ++cycle) {
    SCOPED_TRACE("cycle " + std::to_string(cycle));
    SetNow(real + 2 * 3600 * kg::Clock::kTicksPerSecond);
    Open();
    cap = std::max(cap, std::floor(PerSecond() * OfflineEarnings::kCapSeconds));
    if (Shown()) {
      const double before = Money();
      Earnings().Collect();
      paid += Money() - before;
    }
    Seconds(6);  // an autosave stamps the clock ahead
    Close();
    SetNow(real);
    Open();
    EXPECT_FALSE(Shown()) << "the clock behind the stamp";
    Seconds(6);  // an autosave while the clock is behind
    Close();
  }
  EXPECT_GT(paid, 0) << "the first trip ahead reads as two hours away";
  EXPECT_LE(paid, cap);
  EXPECT_LT(kg::Prefs::GetFloat("energyCurrent", 0), start + paid + 1000);
}

TEST_F(OfflineTest, AStampNeverMovesBackAndASessionOnAClockBehindItCountsAsPresent) {
  Close();
  AwayFor(-600);  // the last run saw a clock ten minutes ahead of this one
  const int64_t stamped = OfflineEarnings::UtcNowSeconds() + 600;
  Open();
  EXPECT_FALSE(Shown());
  Seconds(60);
  Close();
  // The clock stood still (a clock behind), the game ran a minute: the stamp went on with it.
  const int64_t after = std::stoll(kg::Prefs::GetString(OfflineEarnings::kUtcKey, "0"));
  EXPECT_GE(after, stamped + 59);
  EXPECT_LE(after, stamped + 61);
  // Back to the real time, an hour after the run began: away is the hour less the minute
  // played and the ten minutes the stamp was ahead.
  Later(3600);
  Open();
  ASSERT_TRUE(Shown());
  EXPECT_GE(Earnings().secondsAway, 3600 - 600 - 61);
  EXPECT_LE(Earnings().secondsAway, 3600 - 600 - 59);
}

TEST_F(OfflineTest, CollectPaysOnceAndANewRunPaysNothingMore) {
  AwayFor(3600);
  Open();
  ASSERT_TRUE(Shown());
  const double amount = Earnings().amount;
  const double before = Money();
  Earnings().Collect();
  // The second call must change nothing, which the balance and the single logged event confirm.
  Earnings().Collect();
  EXPECT_DOUBLE_EQ(Money(), before + amount);
  EXPECT_FALSE(Shown());
  // The default of -1 tells a written 0 from a missing key, so this proves that the cleared state
  // reached the store.
  EXPECT_EQ(kg::Prefs::GetInt(OfflineEarnings::kPendingKey, -1), 0);
  EXPECT_EQ(CountEvents("offline_collect"), 1);
  const float saved = kg::Prefs::GetFloat("energyCurrent", 0);
  EXPECT_FLOAT_EQ(saved, static_cast<float>(before + amount));

  Close();  // killed at once: the collect was already in the store
  // Twenty seconds is below the one-minute threshold, so any popup now could only come from the
  // absence already collected.
  Later(20);
  Open();
  EXPECT_FALSE(Shown());
  EXPECT_FLOAT_EQ(static_cast<float>(Money()), saved);
}

TEST_F(OfflineTest, ARunKilledBeforeTheCollectPaysThoseSecondsAgain) {
  AwayFor(3600);
  Open();
  ASSERT_TRUE(Shown());
  Seconds(6);  // an autosave passes; nothing collected
  Close();     // killed: no pause, no quit
  Later(30);
  Open();
  ASSERT_TRUE(Shown());
  // The new absence adds to the uncollected hour: 3600 + 30 at least, with ten seconds of room
  // above for the six that the killed run played.
  EXPECT_GE(Earnings().secondsAway, 3600 + 30);
  EXPECT_LE(Earnings().secondsAway, 3600 + 40);
}

// A granted video doubles the amount, and one that closes early or fails to show still pays it
// once. With no fill nothing is paid and the popup stays open.
TEST_F(OfflineTest, CollectX2PaysDoubleOnlyWithAGrantedVideo) {
  struct Case {
    kg::AdMode mode;
    int factor;  // 0: nothing yet, the popup stays
  } cases[] = {
      {kg::AdMode::Fill, 2},
      {kg::AdMode::CloseEarly, 1},
      {kg::AdMode::FailShow, 1},
      {kg::AdMode::NoFill, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(kg::AdService::ModeName(c.mode)));
    Close();
    services.emplace().ads.mode = c.mode;
    kg::Prefs::SetFloat("energyCurrent", 1000);
    kg::Prefs::SetFloat("playerExp", 0);  // no level-up while the video plays
    AwayFor(3600);
    Open();
    ASSERT_TRUE(Shown());
    const double amount = Earnings().amount;
    Seconds(1);  // the rewarded video loads
    const double before = Money();
    Earnings().CollectX2();
    // A second click while the video is pending must not pay again.
    Earnings().CollectX2();
    // The workout goes on while the video plays: take its payouts out of the difference.
    const double perRep = PlayerController::Income();
    const double startExp = GameUIManager::Instance->playerExp;
    const int startLevel = GameUIManager::Instance->playerLevel;
    Seconds(5);
    ASSERT_EQ(GameUIManager::Instance->playerLevel, startLevel);
    // Each repetition brings 25 EXP, so a gain of 50 means two payouts to subtract. Rounding
    // absorbs small float errors, and the level check above matters because a level-up would break
    // this count.
    const int payouts =
        static_cast<int>(std::lround((GameUIManager::Instance->playerExp - startExp) / 25));
    EXPECT_DOUBLE_EQ(Money() - payouts * perRep, before + amount * c.factor);
    EXPECT_EQ(Shown(), c.factor == 0);
    if (c.factor == 0) {
      // After a missing video the plain collect still has to work, so the player is not left with
      // an open popup.
      Earnings().Collect();
      EXPECT_FALSE(Shown());
    }
  }
}

}  // namespace
