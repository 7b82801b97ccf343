#pragma once
// A simulated player on the real game (GameDriver): a new player's intro and tutorial with its
// real steps and prices, then a style of play for a number of minutes, with what it records
// along the way. Fights take their time with the gym hidden; time away comes back through the
// welcome-back popup as players meet it.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace balance {

class GameDriver;

struct PlayerPlan {
  enum class Style { Idle, Greedy, Mixed };
  Style style = Style::Greedy;
  double minutes = 60;        // minutes of play in all
  bool bonus = false;         // watches the flying bonus's video whenever no boost runs
  bool levelVideo = false;    // doubles every level-up reward with the video
  bool claimLevels = true;    // claims every level-up (off: needs DriverOptions.leavesLevelUps)
  bool clientClaims = false;  // claims every ready client reward
  double winRate = -1;        // below 0: no fights; else one fight per fightMinutes
  double fightMinutes = 10;
  double sessionMinutes = 0;  // above 0: that much play a day, the game closed in between
  bool offlineVideo = false;  // Collect x2 on the welcome-back popup
  double sampleSeconds = 10;
  unsigned seed = 1;
};

struct Sample {
  double played = 0;  // seconds of play
  double wall = 0;    // seconds since the first start
  double money = 0;
  double incomePerSecond = 0;
  int level = 0;
  int purchases = 0;
};

struct Purchase {
  double played = 0;
  std::string item;
  double cost = 0;
  double gainPerSecond = 0;
  double payback = 0;       // seconds of play the purchase takes to earn its price; 0: no gain
  double incomeBefore = 0;  // income per second just before and just after it
  double incomeAfter = 0;
};

// The cheapest-to-earn-back speed and weight offers at one moment of the greedy player's play.
struct PaybackPair {
  double played = 0;
  double speed = 0;  // seconds; 0 when no speed purchase adds income
  double weight = 0;
};

struct RunResult {
  std::vector<Sample> samples;
  std::vector<Purchase> purchases;
  std::vector<PaybackPair> paybackPairs;
  std::map<std::string, double> milestones;  // name -> seconds of play when reached
  double tutorialEnd = 0;       // seconds of play when the tutorial's purchases were made
  double firstAffordable = -1;  // seconds after tutorialEnd until a purchase was affordable
  double longestDrought = 0;    // longest stretch of play without an affordable purchase
  double offlinePaid = 0;       // money from the welcome-back popup
  int offlineCollects = 0;
  int frames = 0;
};

// Plays the plan on a driver whose first run is not yet open; leaves it closed.
RunResult Play(GameDriver& driver, const PlayerPlan& plan);

// The milestone columns, in their order.
std::vector<std::string> MilestoneNames();

void WriteCsv(const RunResult& r, const std::filesystem::path& dir, const std::string& name);

}  // namespace balance
