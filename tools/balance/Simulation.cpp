/*
 * Plays a plan on a GameDriver and records what came of it. Play hands both to a Runner, whose Run
 * opens the game, goes through the tutorial and then loops until the planned minutes are played.
 * Each pass advances the clock to the next moment worth a look, claims what the plan claims, notes
 * whether an offer was affordable, buys in the plan's style and then records milestones and a
 * sample. Times are kept in seconds of play, and the CSV writer turns most of them into minutes.
 */
#include "Simulation.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <random>
#include <stdexcept>

#include "GameDriver.h"

namespace balance {

namespace {

constexpr double kDay = 86400;
constexpr double kStepWait = 2.6;  // from a tutorial step's end to the next step's panel

struct Runner {
  GameDriver& d;
  const PlayerPlan& plan;
  RunResult r;
  std::mt19937 rng;
  double sessionStart = 0;
  double nextSample = 0;
  double nextMixed = 0;
  double nextClaim = 0;
  double nextFight = 0;
  double lastAffordable = 0;
  bool tutorialDone = false;

  Runner(GameDriver& driver, const PlayerPlan& p) : d(driver), plan(p), rng(p.seed) {}

  // Reads the income before Buy, since the record needs it on both sides of the purchase. A
  // refused purchase leaves no record, and callers take false as the sign to stop or try again
  // later. A cost of 50 with a gain of 0.5 per second gives a payback of 100 s; without a gain the
  // payback is 0.
  bool BuyRecorded(const Offer& o) {
    const double before = d.incomePerSecond();
    if (!d.Buy(o)) return false;
    r.purchases.push_back({d.played(), o.name, o.cost, o.gainPerSecond,
                           o.gainPerSecond > 0 ? o.cost / o.gainPerSecond : 0, before,
                           d.incomePerSecond()});
    return true;
  }

  // A slot at 0 is still empty. Weight offers of 100 for 2 per second and 90 for 1 per second
  // leave 50 s in the weight slot. The pair is kept only when both slots are filled, so that each
  // row compares two real offers.
  void Pair(const std::vector<Offer>& offers) {
    PaybackPair pair{d.played(), 0, 0};
    for (const Offer& o : offers) {
      if (o.gainPerSecond <= 0 || o.kind == Offer::Kind::Exercise) continue;
      double& slot = o.kind == Offer::Kind::Speed ? pair.speed : pair.weight;
      const double payback = o.cost / o.gainPerSecond;
      if (slot == 0 || payback < slot) slot = payback;
    }
    if (pair.speed > 0 && pair.weight > 0) r.paybackPairs.push_back(pair);
  }

  // A new player's first minutes as the game leads them: the intro read to its end, then the
  // tutorial's steps with the waits its trainer takes between them: the tap, the arm's weight,
  // its speed, the exercise it points at, and a look at the next match.
  void Tutorial() {
    d.ReadIntro();
    d.Advance(1);
    d.TutorialStep(0);
    d.Advance(kStepWait);
    int step = 1;
    for (Offer::Kind kind : {Offer::Kind::Weight, Offer::Kind::Speed, Offer::Kind::Exercise}) {
      for (;;) {
        // Claimed on each try, because a full level bar can hold up the play that earns the money
        // for this step.
        Claim();
        bool bought = false;
        for (const Offer& o : d.Offers()) {
          const bool wanted = kind == Offer::Kind::Exercise
                                  ? o.kind == kind && o.exercise == 1
                                  : o.kind == kind && o.part == BodyPart::Arm;
          if (wanted && o.cost < d.money()) {
            bought = BuyRecorded(o);
            break;
          }
        }
        // A price not yet covered and a refused purchase end alike: half a second of play, then a
        // fresh list of offers.
        if (bought) break;
        d.Advance(0.5);
      }
      // Step 0 was the tap, so the weight, speed and exercise purchases finish steps 1, 2 and 3.
      d.TutorialStep(step++);
      d.Advance(kStepWait);
    }
    d.LookAtMatch(3);
    r.tutorialEnd = d.played();
    // Waits for an affordable offer are measured from here, so the tutorial's own waits do not
    // count.
    lastAffordable = r.tutorialEnd;
    tutorialDone = true;
  }

  void Claim() {
    while (plan.claimLevels && d.levelReady()) d.ClaimLevel(plan.levelVideo);
  }

  // Buys the income offer with the shortest payback, one at a time, with the offers read again
  // after each purchase. The guard bounds one look to 1000 rounds.
  void Greedy() {
    for (int guard = 0; guard < 1000; ++guard) {
      const std::vector<Offer> offers = d.Offers();
      // Only the first round records a pair, so it shows the choice before this look's purchases
      // change the offers.
      if (guard == 0) Pair(offers);
      const Offer* best = nullptr;
      for (const Offer& o : offers)
        if (o.gainPerSecond > 0 &&
            (!best || o.cost / o.gainPerSecond < best->cost / best->gainPerSecond))
          best = &o;
      if (best && best->cost <= d.money()) {
        if (!BuyRecorded(*best)) return;
        continue;
      }
      // Purchases that add nothing to the income (exercises, a second part's speed) only from
      // money left over beyond the next useful one.
      const double spare = d.money() - (best ? best->cost : 0);
      const Offer* cheap = nullptr;
      for (const Offer& o : offers)
        if (o.gainPerSecond <= 0 && o.cost < spare && (!cheap || o.cost < cheap->cost)) cheap = &o;
      if (!cheap || !BuyRecorded(*cheap)) return;
    }
  }

  // A casual player: every half minute, the cheapest thing on offer while it is affordable.
  void Mixed() {
    if (d.played() < nextMixed) return;
    // Set before buying, so the half minute runs from this look whether or not it buys anything.
    nextMixed = d.played() + 30;
    for (int guard = 0; guard < 1000; ++guard) {
      const std::vector<Offer> offers = d.Offers();
      const Offer* cheap = nullptr;
      for (const Offer& o : offers)
        if (!cheap || o.cost < cheap->cost) cheap = &o;
      if (!cheap || cheap->cost >= d.money() || !BuyRecorded(*cheap)) return;
    }
  }

  void Milestones() {
    if (!d.ready()) return;
    // Keeps the first time only. The names must match those of MilestoneNames, by which the CSV
    // and the console look them up.
    auto reach = [&](const std::string& name, bool now) {
      if (now && !r.milestones.count(name)) r.milestones[name] = d.played();
    };
    for (int l : {2, 5, 10, 11, 20, 50}) reach("level " + std::to_string(l), d.level() >= l);
    for (int e = 1; e <= 6; ++e)
      reach("exercise " + std::to_string(e + 1), d.exercisesUnlocked() >= e + 1);
    // The count runs one behind the name: one unlocked client reaches "client 2".
    for (int c = 1; c <= 9; ++c) reach("client " + std::to_string(c + 1), d.clientsUnlocked() >= c);
    reach("last purchase", tutorialDone && d.ready() && d.Offers().empty());
  }

  void Drought() {
    if (!tutorialDone || !d.ready()) return;
    bool affordable = false;
    for (const Offer& o : d.Offers()) affordable |= o.cost <= d.money();
    if (affordable) {
      if (r.firstAffordable < 0) r.firstAffordable = d.played() - r.tutorialEnd;
      lastAffordable = d.played();
    } else if (!d.Offers().empty()) {
      // Updated while the wait still lasts, so one that is unfinished when play ends counts too.
      // With the last affordable offer at 600 s and none at 750 s, it is 150 s.
      r.longestDrought = std::max(r.longestDrought, d.played() - lastAffordable);
    }
  }

  void SampleIfDue() {
    // The small tolerance lets a sample count as due when summed steps end a rounding error short
    // of it.
    if (d.played() + 1e-9 < nextSample || !d.ready()) return;
    // Moves on from the schedule's own last value, not from played(), so late samples do not shift
    // the later ones.
    nextSample += plan.sampleSeconds;
    r.samples.push_back({d.played(), d.wall(), d.money(), d.incomePerSecond(), d.level(),
                         static_cast<int>(r.purchases.size())});
  }

  // The time until the most useful offer is affordable, for the greedy player's next look.
  double Horizon() const {
    if (plan.style == PlayerPlan::Style::Idle) return plan.sampleSeconds;
    if (plan.style == PlayerPlan::Style::Mixed) return std::max(0.5, nextMixed - d.played());
    double need = std::numeric_limits<double>::infinity();
    // The floor keeps the division below defined when there is no income.
    const double rate = std::max(d.incomePerSecond(), 1e-9);
    for (const Offer& o : d.Offers()) need = std::min(need, (o.cost - d.money()) / rate);
    // An offer of 400 with 100 in hand at 20 per second is 15 s away, cut to 10 by the default
    // sample interval. An offer already affordable gives the lower bound, and an empty list the
    // upper.
    return std::clamp(need, 0.5, plan.sampleSeconds);
  }

  void NewDay() {
    d.Close();
    // The rest of the day: sessions of 30 minutes leave 86400 - 1800 = 84600 s away.
    d.Away(kDay - plan.sessionMinutes * 60);
    d.Open();
    d.Advance(0.1);
    const double paid = d.CollectOffline(plan.offlineVideo);
    if (paid > 0) {
      ++r.offlineCollects;
      r.offlinePaid += paid;
    }
    sessionStart = d.played();
  }

  void Run() {
    d.Open();
    nextSample = 0;
    Tutorial();
    const double end = plan.minutes * 60;
    // The first session counts from the start of play, so the tutorial is part of it.
    sessionStart = 0;
    while (d.played() < end) {
      if (plan.sessionMinutes > 0 && d.played() - sessionStart >= plan.sessionMinutes * 60)
        NewDay();
      double step = std::min(Horizon(), end - d.played());
      // A sample already due sets no limit, as its distance would be zero or negative.
      step = std::min(step, nextSample - d.played() > 1e-9 ? nextSample - d.played() : step);
      if (plan.sessionMinutes > 0)
        step = std::min(step, sessionStart + plan.sessionMinutes * 60 - d.played());
      // At least a sixtieth of a second, so that a tiny remainder cannot leave the loop without
      // progress.
      d.Advance(std::max(step, 1.0 / 60));
      Claim();
      if (plan.bonus && !d.boostActive()) d.TakeBonus();
      if (plan.clientClaims && d.played() >= nextClaim) {
        d.ClaimClients();
        nextClaim = d.played() + 60;
      }
      if (plan.winRate >= 0 && d.played() >= nextFight) {
        // The first pass only sets the schedule, so the first fight comes fightMinutes later. The
        // draw is below 1, so a rate of 1 wins each fight and 0 wins none, and the seed makes the
        // results repeatable.
        if (nextFight > 0) d.Fight(std::uniform_real_distribution<>(0, 1)(rng) < plan.winRate);
        nextFight = d.played() + plan.fightMinutes * 60;
      }
      // Before the purchases below, while the money they would spend is still there to count.
      Drought();
      if (plan.style == PlayerPlan::Style::Greedy) Greedy();
      if (plan.style == PlayerPlan::Style::Mixed) Mixed();
      Milestones();
      SampleIfDue();
    }
    r.frames = d.frames();
    d.Close();
  }
};

}  // namespace

// The order here is that of the rows in the milestones file and on the console. A milestone added
// to Runner::Milestones must be added here as well to be shown.
std::vector<std::string> MilestoneNames() {
  std::vector<std::string> out;
  for (int l : {2, 5, 10, 11, 20, 50}) out.push_back("level " + std::to_string(l));
  for (int e = 2; e <= 7; ++e) out.push_back("exercise " + std::to_string(e));
  for (int c = 2; c <= 10; ++c) out.push_back("client " + std::to_string(c));
  out.push_back("last purchase");
  return out;
}

RunResult Play(GameDriver& driver, const PlayerPlan& plan) {
  Runner run(driver, plan);
  run.Run();
  // The result is a member of a local, so without the move it would be copied.
  return std::move(run.r);
}

// Writes five files that share the name as prefix, replacing those of an earlier run.
void WriteCsv(const RunResult& r, const std::filesystem::path& dir, const std::string& name) {
  std::filesystem::create_directories(dir);
  std::ofstream s(dir / (name + "-samples.csv"));
  s << "played_min,wall_h,money,income_per_s,level,purchases\n";
  for (const Sample& x : r.samples)
    s << x.played / 60 << ',' << x.wall / 3600 << ',' << x.money << ',' << x.incomePerSecond << ','
      << x.level << ',' << x.purchases << '\n';
  std::ofstream p(dir / (name + "-purchases.csv"));
  p << "played_min,item,cost,gain_per_s,payback_min,income_before,income_after\n";
  for (const Purchase& x : r.purchases)
    p << x.played / 60 << ',' << x.item << ',' << x.cost << ',' << x.gainPerSecond << ','
      << x.payback / 60 << ',' << x.incomeBefore << ',' << x.incomeAfter << '\n';
  std::ofstream q(dir / (name + "-paybacks.csv"));
  q << "played_min,speed_payback_min,weight_payback_min\n";
  for (const PaybackPair& x : r.paybackPairs)
    q << x.played / 60 << ',' << x.speed / 60 << ',' << x.weight / 60 << '\n';
  std::ofstream sum(dir / (name + "-summary.csv"));
  // The units differ from row to row, so the keys carry them. A first_affordable_s of -1 means
  // that no offer was seen affordable after the tutorial.
  sum << "key,value\n"
      << "tutorial_end_s," << r.tutorialEnd << "\n"
      << "first_affordable_s," << r.firstAffordable << "\n"
      << "longest_wait_min," << r.longestDrought / 60 << "\n"
      << "offline_paid," << r.offlinePaid << "\n"
      << "offline_collects," << r.offlineCollects << "\n"
      << "frames," << r.frames << "\n";
  std::ofstream m(dir / (name + "-milestones.csv"));
  m << "milestone,played_min\n";
  for (const std::string& n : MilestoneNames()) {
    auto it = r.milestones.find(n);
    m << n << ',';
    // A milestone not reached keeps its row with an empty value, so the files of different runs
    // line up.
    if (it != r.milestones.end()) m << it->second / 60;
    m << '\n';
  }
}

}  // namespace balance
