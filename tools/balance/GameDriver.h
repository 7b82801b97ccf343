#pragma once
// Plays the real game scene headless for the balance simulator: each run of the game on its own
// runtime, as a player's launch is, over one in-memory save store that outlives them all; a
// simulated wall clock (so client timers and offline time follow the simulation), the tables
// from a directory instead of the built-in ones, and the player's actions as calls on the game's
// own components. Nothing here computes an economy: every coin comes from the game code.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gym/BodyPart.h"

namespace kg {
class Engine;
class PrefsStore;
class Runtime;
}  // namespace kg
class PartManager;

namespace balance {

struct DriverOptions {
  // Directory with the seven table files; empty: the tables built into the game.
  std::filesystem::path tables;
  uint64_t seed = 1;
  // Every frame 1/60 s, as the game runs. Off: frames that are whole multiples of 1/60 s and
  // end at the next repetition's payout while nothing else is timed (see Advance).
  bool fineSteps = false;
  // A player who never changes page: no tab is opened for a faster pace, and a purchase counts
  // only the pace of the page it leaves open.
  bool pageBound = false;
  // A player who never claims a level-up: a full level bar does not stop Advance.
  bool leavesLevelUps = false;
};

// One purchase the player can make now or later.
struct Offer {
  enum class Kind { Weight, Speed, Exercise };
  Kind kind = Kind::Weight;
  BodyPart part = BodyPart::Arm;
  int exercise = -1;  // entry index for an exercise
  double cost = 0;
  double gainPerSecond = 0;  // income per second it adds, with the player's pace kept best
  std::string name;          // "weightArm 3", "speedLeg 2", "exercise 4"
};

class GameDriver {
 public:
  explicit GameDriver(DriverOptions options);
  ~GameDriver();
  GameDriver(const GameDriver&) = delete;
  GameDriver& operator=(const GameDriver&) = delete;

  // Starts a run of the game on the same store (the first one is a fresh install whose intro and
  // tutorial are behind it) and runs its first frame.
  void Open();
  // The player leaves: the application pauses (the game saves) and the run ends.
  void Close();
  bool open() const { return runtime_ != nullptr; }
  // Wall-clock time passes with the game closed.
  void Away(double seconds);

  // Plays `seconds` of game time. Frames end early where the player must act at once
  // (a full level bar, an ad): the caller acts and calls Advance again with the rest.
  void Advance(double seconds);
  // Game time played over all runs, and the wall clock since the first run began.
  double played() const;
  double wall() const;
  int frames() const { return frames_; }

  // The game scene has loaded its progress (false in the frame after a reload).
  bool ready() const;
  // What the player sees.
  double money() const;
  int level() const;
  bool levelReady() const;
  double incomePerRep() const;
  double pace() const;  // the workout's animation speed now, boosts included
  double incomePerSecond() const { return incomePerRep() * pace() / 3; }
  int clientsUnlocked() const;  // highest unlocked client
  int exercisesUnlocked() const;
  bool offlinePopupShown() const;
  bool adShowing() const;

  // Every purchase not yet made whose row exists, with its price and gain.
  std::vector<Offer> Offers() const;
  // True when the purchase went through (money enough, button usable).
  bool Buy(const Offer& offer);
  // Opens the tab of the part whose speed is highest, so the pace is the best the player has.
  void KeepBestPace();

  // A new player's first minutes: reads the intro to its end (returns the seconds it took); makes
  // the tutorial's step `step` when it is the current one (true when it advanced); opens the match
  // preview for `seconds` (the tutorial's step 4 when it is current) and closes it.
  double ReadIntro();
  bool TutorialStep(int step);
  void LookAtMatch(double seconds);
  // Seconds a match keeps the gym hidden: preview, countdown, the fight, the result and its ad.
  static constexpr double kMatchSeconds = 45;

  void ClaimLevel(bool video);  // with video: waits for the rewarded video
  bool TakeBonus();             // the flying bonus's video, when it is not already running
  bool boostActive() const;
  int ClaimClients();    // every ready client reward; returns how many paid
  void Fight(bool win);  // the result screen's claim, then the reload it makes
  // The welcome-back popup's Collect, or Collect x2 with its video; the money it paid, 0 when
  // the popup was not showing.
  double CollectOffline(bool video);

 private:
  kg::Engine& engine() const;  // the open run's
  void Frame(double dt);
  void InjectTables();
  double NextStep() const;
  void WaitWhile(const std::function<bool()>& busy, double limit);
  PartManager* Part(BodyPart part) const;

  DriverOptions options_;
  std::map<std::string, std::string> texts_;
  std::unique_ptr<kg::PrefsStore> store_;
  std::unique_ptr<kg::Runtime> runtime_;  // the open run; ends before the store it binds
  int64_t clockBase_ = 0;
  double wallBefore_ = 0;    // wall seconds before this run began
  double playedBefore_ = 0;  // game seconds of earlier runs
  int frames_ = 0;
  // Payout tracking for the coarse step.
  double lastPayout_ = -1;  // game time of the last payout seen in this run; -1: unknown
  const void* player_ = nullptr;
};

}  // namespace balance
