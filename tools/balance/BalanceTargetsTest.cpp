// The economy's targets on the built-in tables, from short runs of the simulated player on the
// real game scene. The long runs (days of sessions, the last purchase) are `make balance`.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "GameDriver.h"
#include "Simulation.h"

namespace {

using balance::GameDriver;
using balance::PlayerPlan;
using balance::RunResult;

RunResult Simulate(PlayerPlan::Style style, double minutes, bool pageBound = false) {
  PlayerPlan plan;
  plan.style = style;
  plan.minutes = minutes;
  balance::DriverOptions options;
  options.pageBound = pageBound;
  GameDriver d(options);
  return balance::Play(d, plan);
}

// The largest rise of the payback within any `window` seconds of play, on the median of each
// purchase and its four neighbours either side (single bargains and stage steps aside).
double LargestPaybackRise(const RunResult& r, double window) {
  std::vector<std::pair<double, double>> pts;
  for (const auto& p : r.purchases)
    if (p.payback > 0) pts.emplace_back(p.played, p.payback);
  std::vector<std::pair<double, double>> smooth;
  for (size_t i = 0; i < pts.size(); ++i) {
    const size_t lo = i < 4 ? 0 : i - 4, hi = std::min(pts.size(), i + 5);
    std::vector<double> v;
    for (size_t j = lo; j < hi; ++j) v.push_back(pts[j].second);
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    smooth.emplace_back(pts[i].first, v[v.size() / 2]);
  }
  double worst = 1;
  for (size_t i = 0; i < smooth.size(); ++i)
    for (size_t j = i + 1; j < smooth.size() && smooth[j].first <= smooth[i].first + window; ++j)
      worst = std::max(worst, smooth[j].second / smooth[i].second);
  return worst;
}

double IncomeAt(const RunResult& r, double seconds) {
  double income = 0;
  for (const auto& s : r.samples)
    if (s.played <= seconds + 1e-6) income = s.incomePerSecond;
  return income;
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

// Few purchases that each count: at most five a minute over the first hour, the median one adding
// at least 2 % to the income, and none that takes more than an hour to pay
// back while the first hour lasts.
TEST(BalanceTargets, FirstHourPurchasesAreFewAndEachAddsItsShare) {
  const RunResult& r = GreedyHour();
  std::vector<double> gains;
  for (const auto& p : r.purchases) {
    if (p.incomeBefore > 0) gains.push_back(p.incomeAfter / p.incomeBefore - 1);
    if (p.payback <= 0) continue;  // exercises and idle speed tracks add nothing to the income
    EXPECT_LE(p.payback, 60 * 60) << p.item << " bought at " << p.played / 60 << " min";
  }
  ASSERT_GE(gains.size(), 10u) << "the greedy player bought almost nothing in an hour";
  EXPECT_LE(r.purchases.size(), 5u * 60);
  std::nth_element(gains.begin(), gains.begin() + gains.size() / 2, gains.end());
  EXPECT_GE(gains[gains.size() / 2], 0.02);
}

// The parts' stages come one at a time and more often as the paybacks grow: over the whole first
// hour a purchase that adds at least 25 % to the income comes at least every 5 minutes (stages
// every 10 levels leave gaps of 10 minutes by the second half hour).
TEST(BalanceTargets, LargeStepsComeEveryFewMinutesEarlyOn) {
  const RunResult& r = GreedyHour();
  constexpr double kSpan = 60 * 60, kGap = 5 * 60;
  std::vector<double> marks{0};
  for (const auto& p : r.purchases)
    if (p.played < kSpan && p.incomeBefore > 0 && p.incomeAfter >= 1.25 * p.incomeBefore)
      marks.push_back(p.played);
  marks.push_back(kSpan);
  for (size_t i = 1; i < marks.size(); ++i)
    EXPECT_LE(marks[i] - marks[i - 1], kGap)
        << "no +25 % purchase from " << marks[i - 1] / 60 << " to " << marks[i] / 60 << " min";
}

// A speed upgrade is worth looking at beside the weights: at most looks its payback is within
// three times the best weight's (a new machine stage's weight is a bargain on purpose).
TEST(BalanceTargets, SpeedIsWorthBuyingBesideWeight) {
  const RunResult& r = GreedyHour();
  ASSERT_FALSE(r.paybackPairs.empty());
  size_t within = 0;
  for (const auto& p : r.paybackPairs) within += p.speed <= 3 * p.weight;
  EXPECT_GE(within * 10, r.paybackPairs.size() * 8) << within << " of " << r.paybackPairs.size();
}

// No wall over a long first day, for the player who buys what pays back soonest and the one who
// buys the cheapest first, switching pages or never leaving his page: within any 10 minutes the
// payback at most doubles, and at 70 to 80 minutes the income still doubles within half an hour.
TEST(BalanceTargets, PaybackRampsWithoutAWallOverEightHours) {
  struct Case {
    const char* name;
    PlayerPlan::Style style;
    bool pageBound;
  };
  for (const Case& c : {Case{"greedy", PlayerPlan::Style::Greedy, false},
                        Case{"mixed", PlayerPlan::Style::Mixed, false},
                        Case{"page-bound", PlayerPlan::Style::Mixed, true}}) {
    SCOPED_TRACE(c.name);
    const RunResult r = Simulate(c.style, 8 * 60, c.pageBound);
    EXPECT_LE(LargestPaybackRise(r, 10 * 60), 2.0);
    const double a = IncomeAt(r, 70 * 60), b = IncomeAt(r, 80 * 60);
    ASSERT_GT(a, 0);
    ASSERT_GT(b, a) << "no growth from 70 to 80 minutes";
    EXPECT_LE(10 * std::log(2) / std::log(b / a), 30) << a << "/s at 70 min, " << b << "/s at 80";
  }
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
