// The simulator's runs of the game: each on a runtime of its own over the one store, with the
// simulated wall clock carried from run to run, as a player's launches are.
#include <gtest/gtest.h>

#include "GameDriver.h"

namespace {

using balance::GameDriver;

// A player works out for a minute, leaves for half an hour and comes back: the progress is
// still there, and the welcome-back popup pays the half hour at the income the player left with.
TEST(GameDriver, ARunAfterTimeAwayKeepsTheProgressAndPaysTheTimeAway) {
  GameDriver d({});
  d.Open();
  // A new player: the intro, then the tutorial's steps up to the match preview, past which the
  // welcome-back is met.
  EXPECT_GT(d.ReadIntro(), 5);
  for (int step = 0; step < 4; ++step) {
    ASSERT_TRUE(d.TutorialStep(step)) << "step " << step;
    d.Advance(2.6);
  }
  d.LookAtMatch(3);
  ASSERT_FALSE(d.TutorialStep(4)) << "the preview made the match step";
  while (d.played() < 60) {
    d.Advance(60 - d.played());
    d.ClaimLevel(false);  // a full level bar stops the frames until it is claimed
  }
  ASSERT_TRUE(d.ready());
  const double wall = d.wall();
  const double money = d.money();
  const double perSecond = d.incomePerSecond();
  const int level = d.level();
  ASSERT_GT(perSecond, 0);
  d.Close();
  EXPECT_FALSE(d.open());

  d.Away(1800);
  d.Open();
  d.Advance(0.1);
  ASSERT_TRUE(d.ready());
  EXPECT_GE(d.money(), money);
  EXPECT_EQ(d.level(), level);
  EXPECT_DOUBLE_EQ(d.incomePerSecond(), perSecond);
  EXPECT_NEAR(d.wall(), wall + 1800 + 0.1, 0.05);
  ASSERT_TRUE(d.offlinePopupShown()) << "the second run saw no time away";
  const double paid = d.CollectOffline(false);
  EXPECT_NEAR(paid, perSecond * 1800, perSecond * 2);
  d.Close();
}

}  // namespace
