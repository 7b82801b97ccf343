// The economy's targets on the built-in tables, from short runs of the simulated player on the
// real game scene. The long runs (days of sessions, the last purchase) are `make balance`.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "GameDriver.h"
#include "Simulation.h"

namespace {

using balance::GameDriver;
using balance::PlayerPlan;
using balance::RunResult;

RunResult Simulate(PlayerPlan::Style style, double minutes) {
  PlayerPlan plan;
  plan.style = style;
  plan.minutes = minutes;
  GameDriver d({});
  return balance::Play(d, plan);
}

double At(const RunResult& r, const std::string& milestone) {
  auto it = r.milestones.find(milestone);
  return it == r.milestones.end() ? 1e18 : it->second;
}

// One hour of the greedy player, shared by the tests below.
const RunResult& GreedyHour() {
  static const RunResult r = Simulate(PlayerPlan::Style::Greedy, 60);
  return r;
}

TEST(BalanceTargets, FirstPurchaseSoonAfterTheTutorial) {
  const RunResult& r = GreedyHour();
  ASSERT_GE(r.firstAffordable, 0) << "nothing was ever affordable after the tutorial";
  EXPECT_LE(r.firstAffordable, 30);
}

TEST(BalanceTargets, FirstHourPurchasesPayBackWithinTenMinutes) {
  const RunResult& r = GreedyHour();
  int useful = 0;
  for (const auto& p : r.purchases) {
    if (p.payback <= 0) continue;  // exercises and idle speed tracks add nothing to the income
    ++useful;
    EXPECT_LE(p.payback, 600) << p.item << " bought at " << p.played / 60 << " min";
  }
  EXPECT_GE(useful, 10) << "the greedy player bought almost nothing in an hour";
}

TEST(BalanceTargets, SpeedIsWorthBuyingBesideWeight) {
  const RunResult& r = GreedyHour();
  ASSERT_FALSE(r.paybackPairs.empty());
  for (const auto& p : r.paybackPairs)
    EXPECT_LE(p.speed, 3 * p.weight) << "at " << p.played / 60 << " min";
}

TEST(BalanceTargets, PurchasesMatterAndExercisesNeverSlowThePlayer) {
  const RunResult& greedy = GreedyHour();
  const RunResult idle = Simulate(PlayerPlan::Style::Idle, 40);
  const double g = At(greedy, "level 10"), i = At(idle, "level 10");
  ASSERT_LT(g, 1e17);
  EXPECT_GE(i / g, 1.5) << "greedy " << g / 60 << " min, idle " << i / 60 << " min";
  for (const auto& p : greedy.purchases) {
    if (p.item.rfind("exercise", 0) != 0) continue;
    EXPECT_GE(p.incomeAfter, p.incomeBefore) << p.item;
  }
}

TEST(BalanceTargets, FreshClientClaimIsAtMostFiveMinutesOfPlay) {
  PlayerPlan plan;
  plan.style = PlayerPlan::Style::Greedy;
  plan.minutes = 5;
  GameDriver d({});
  const RunResult r = balance::Play(d, plan);
  double earned = r.samples.back().money;
  for (const auto& p : r.purchases) earned += p.cost;
  // A fresh profile's first claim, on a new driver (a fresh install).
  GameDriver fresh({});
  fresh.Open();
  fresh.Advance(1);
  const double before = fresh.money();
  ASSERT_EQ(fresh.ClaimClients(), 1);
  EXPECT_LE(fresh.money() - before, earned);
  fresh.Close();
}

}  // namespace
