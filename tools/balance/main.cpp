// kg-balance: plays the real game with a simulated player and writes what happened as CSV.
//
//   kg-balance --style greedy --minutes 480 --out DIR --name greedy
//   kg-balance --style idle --sessions 30 --days 14 ...   30 minutes a day for 14 days
//   kg-balance --step-check                                coarse step against 60 fps, 1 hour
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <string>

#include "GameDriver.h"
#include "Simulation.h"

namespace {

// Returns the exit status for a bad command line, so that main can return the call itself.
int Usage(const std::string& why) {
  std::cerr << "kg-balance: " << why << "\n"
            << "usage: kg-balance [--style idle|greedy|mixed] [--minutes M] [--sessions MIN "
               "--days D] [--bonus] [--x2] [--claims] [--fights WINRATE] [--offline-x2]\n"
               "                  [--tables DIR] [--out DIR] [--name NAME] [--fine] "
               "[--sample S] [--step-check] [--page-bound]\n";
  return 2;
}

// Text left over after the number is refused, as in "12x", and so are negative, infinite and NaN
// values; "1e3" reads as 1000. The exception carries the flag's name, and main turns it into the
// usage text.
double Number(const std::string& flag, const char* text) {
  char* end = nullptr;
  const double v = std::strtod(text, &end);
  if (!end || *end || !std::isfinite(v) || v < 0)
    throw std::invalid_argument(flag + " takes a number of 0 or more, not \"" + text + "\"");
  return v;
}

// The money at the last sample, which can lie a little before the end of play; 0 for a run without
// samples.
double Money(const balance::RunResult& r) {
  return r.samples.empty() ? 0 : r.samples.back().money;
}

}  // namespace

// Works in two stages with separate failures: a bad command line ends with status 2 before any
// game is started, and an exception while playing or writing ends with 1. The step check also
// returns 1 when its two runs differ too much.
int main(int argc, char** argv) {
  balance::PlayerPlan plan;
  balance::DriverOptions driver;
  std::string out = "balance-out", name;
  bool stepCheck = false;
  double days = 0;
  try {
    for (int i = 1; i < argc; ++i) {
      const std::string a = argv[i];
      // Moves i on to the value, so the loop does not read it again as an option.
      auto next = [&]() -> const char* {
        if (i + 1 >= argc) throw std::invalid_argument(a + " needs a value");
        return argv[++i];
      };
      if (a == "--style") {
        const std::string s = next();
        if (s == "idle")
          plan.style = balance::PlayerPlan::Style::Idle;
        else if (s == "greedy")
          plan.style = balance::PlayerPlan::Style::Greedy;
        else if (s == "mixed")
          plan.style = balance::PlayerPlan::Style::Mixed;
        else
          throw std::invalid_argument("unknown style \"" + s + "\"");
      } else if (a == "--minutes")
        plan.minutes = Number(a, next());
      else if (a == "--sessions")
        plan.sessionMinutes = Number(a, next());
      else if (a == "--days")
        days = Number(a, next());
      else if (a == "--bonus")
        plan.bonus = true;
      else if (a == "--x2")
        plan.levelVideo = true;
      else if (a == "--claims")
        plan.clientClaims = true;
      else if (a == "--fights")
        plan.winRate = Number(a, next());
      else if (a == "--offline-x2")
        plan.offlineVideo = true;
      else if (a == "--tables")
        driver.tables = next();
      else if (a == "--out")
        out = next();
      else if (a == "--name")
        name = next();
      else if (a == "--fine")
        driver.fineSteps = true;
      else if (a == "--page-bound")
        driver.pageBound = true;
      else if (a == "--sample")
        plan.sampleSeconds = Number(a, next());
      else if (a == "--step-check")
        stepCheck = true;
      else
        throw std::invalid_argument("unknown option " + a);
    }
    // Number has already refused negatives, so only the upper bound is left to check. The default
    // of -1, meaning no fights, passes.
    if (plan.winRate > 1) throw std::invalid_argument("--fights takes a win rate from 0 to 1");
    // At 0 the sample schedule would never move forward.
    if (plan.sampleSeconds <= 0) throw std::invalid_argument("--sample must be above 0");
    // Checked after the loop, so --days and --sessions may come in either order. The product
    // replaces --minutes: 14 days of 30 minutes make 420 minutes of play.
    if (days > 0) {
      if (plan.sessionMinutes <= 0) throw std::invalid_argument("--days needs --sessions");
      plan.minutes = days * plan.sessionMinutes;
    }
  } catch (const std::exception& e) {
    return Usage(e.what());
  }

  try {
    if (stepCheck) {
      // The same first hour twice: every frame 1/60 s, then the coarse step.
      plan.minutes = 60;
      // The first run is finished before the flag is turned over for the second driver. Both runs
      // follow the same plan, seed included, so the step is the one setting that differs.
      driver.fineSteps = true;
      balance::GameDriver fine(driver);
      const balance::RunResult a = balance::Play(fine, plan);
      driver.fineSteps = false;
      balance::GameDriver coarse(driver);
      const balance::RunResult b = balance::Play(coarse, plan);
      // Money in hand alone would make a run that bought just before the end look poorer, so the
      // prices paid are added back. With 200 left and 300 spent, the fine run earned 500.
      double earnedA = Money(a), earnedB = Money(b);
      for (const auto& p : a.purchases) earnedA += p.cost;
      for (const auto& p : b.purchases) earnedB += p.cost;
      // Relative to the fine run: 505 earned against 500 is a difference of 1 %, which still
      // passes.
      const double diff = std::abs(earnedB - earnedA) / earnedA * 100;
      std::cout << "earned in the first hour: 60 fps " << earnedA << " (" << a.frames
                << " frames), coarse " << earnedB << " (" << b.frames << " frames), difference "
                << diff << " %\n";
      return diff <= 1 ? 0 : 1;
    }
    // The name becomes the prefix of the CSV files, as in run-samples.csv.
    if (name.empty()) name = "run";
    balance::GameDriver d(driver);
    // The time covers the play alone, not the building of the driver or the writing of the files.
    const auto t0 = std::chrono::steady_clock::now();
    const balance::RunResult r = balance::Play(d, plan);
    const double secs =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    balance::WriteCsv(r, out, name);
    std::cout << name << ": " << plan.minutes << " min of play in " << secs << " s (" << r.frames
              << " frames); money " << Money(r) << ", purchases " << r.purchases.size()
              << ", first purchase affordable " << r.firstAffordable
              << " s after the tutorial, longest wait " << r.longestDrought / 60
              << " min, offline paid " << r.offlinePaid << " in " << r.offlineCollects
              << " collects\n";
    // Lists the milestones in the order of the CSV, with a dash for those not reached.
    for (const std::string& m : balance::MilestoneNames()) {
      auto it = r.milestones.find(m);
      std::cout << "  " << m << ": "
                << (it == r.milestones.end() ? std::string("-")
                                             : std::to_string(it->second / 60) + " min")
                << "\n";
    }
  } catch (const std::exception& e) {
    std::cerr << "kg-balance: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
