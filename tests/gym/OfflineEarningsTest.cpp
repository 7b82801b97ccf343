// The welcome-back popup on the real game scene: what an absence pays, what refuses to pay, and
// that a collect pays once while a run killed before it pays again.
#include "gym/OfflineEarnings.h"

#include <gtest/gtest.h>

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

class OfflineTest : public kg::test::GameSceneFixture {
 protected:
  int64_t now = kg::Clock::ToTicks({2026, 6, 1, 12, 0, 0});

  void SetUp() override {
    GameSceneFixture::SetUp();
    SetNow(now);
    kg::Prefs::SetInt("firstTimePlayer", 1);
    kg::Prefs::SetInt("tutorialStep", 7);
    kg::Prefs::SetFloat("energyCurrent", 1000);
  }
  void AwayFor(int64_t seconds) {
    kg::Prefs::SetString(OfflineEarnings::kUtcKey,
                         std::to_string(OfflineEarnings::UtcNowSeconds() - seconds));
  }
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
      EXPECT_DOUBLE_EQ(Earnings().amount, std::floor(PerSecond() * c.seconds));
      EXPECT_EQ(Earnings().awayText->text, c.text);
    }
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
    EXPECT_FALSE(Earnings().pending);
    EXPECT_TRUE(Logged(c.logged));
  }
}

TEST_F(OfflineTest, AnOlderSaveIsMeasuredFromItsLocalExitTime) {
  kg::Prefs::SetString(
      "dateTimeExit",
      kg::Clock::ToText(kg::Clock::FromTicks(now - 1800 * kg::Clock::kTicksPerSecond)));
  Open();
  ASSERT_TRUE(Shown());
  EXPECT_EQ(Earnings().secondsAway, 1800);
}

TEST_F(OfflineTest, TheTutorialsHintsKeepThePopupHidden) {
  kg::Prefs::SetInt("tutorialStep", 6);
  AwayFor(3600);
  Open();
  Seconds(2);
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(Earnings().pending);
}

TEST_F(OfflineTest, CollectPaysOnceAndANewRunPaysNothingMore) {
  AwayFor(3600);
  Open();
  ASSERT_TRUE(Shown());
  const double amount = Earnings().amount;
  const double before = Money();
  Earnings().Collect();
  Earnings().Collect();
  EXPECT_DOUBLE_EQ(Money(), before + amount);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(kg::Prefs::GetInt(OfflineEarnings::kPendingKey, -1), 0);
  EXPECT_EQ(CountEvents("offline_collect"), 1);
  const float saved = kg::Prefs::GetFloat("energyCurrent", 0);
  EXPECT_FLOAT_EQ(saved, static_cast<float>(before + amount));

  Close();  // killed at once: the collect was already in the store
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
  EXPECT_GE(Earnings().secondsAway, 3600 + 30);
  EXPECT_LE(Earnings().secondsAway, 3600 + 40);
}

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
    Earnings().CollectX2();
    // The workout goes on while the video plays: take its payouts out of the difference.
    const double perRep = PlayerController::Income();
    const double startExp = GameUIManager::Instance->playerExp;
    const int startLevel = GameUIManager::Instance->playerLevel;
    Seconds(5);
    ASSERT_EQ(GameUIManager::Instance->playerLevel, startLevel);
    const int payouts =
        static_cast<int>(std::lround((GameUIManager::Instance->playerExp - startExp) / 25));
    EXPECT_DOUBLE_EQ(Money() - payouts * perRep, before + amount * c.factor);
    EXPECT_EQ(Shown(), c.factor == 0);
    if (c.factor == 0) {
      Earnings().Collect();
      EXPECT_FALSE(Shown());
    }
  }
}

}  // namespace
