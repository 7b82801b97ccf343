#pragma once
// The whole game run headless, as the headless host runs it, on a store in a data directory of
// its own that goes with it: for the tests and benchmarks that measure a steady gym or a steady
// match.
#include <filesystem>
#include <functional>
#include <optional>

#include "host/GameSession.h"

namespace kg::test {

class HeadlessGame {
 public:
  static constexpr double kFrame = 1.0 / 60;

  // Booted and run past the loading scene and the HUD's pop-in.
  HeadlessGame();
  // `beforeBoot` sets up the store (a returning player, the tutorial done) before the first
  // scene opens; then the game runs `warmUpSeconds`.
  HeadlessGame(const std::function<void()>& beforeBoot, double warmUpSeconds);
  ~HeadlessGame();
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  void Frame() { session_->Frame(kFrame); }
  // `beforeFrame`, if given, runs before each frame with the frame's number in this call.
  void Run(double seconds, const std::function<void(long long)>& beforeFrame = {});

  // Opens the first client's match from the gym and runs on until both fighters are released.
  void StartMatch();
  // One frame of a match that goes on: the player taps twice a second, and both fighters are
  // healed after each frame's blows.
  void FightFrame();
  void Fight(double seconds);
  // True while neither fighter is down.
  bool Fighting() const;

  host::GameSession& session() { return *session_; }

 private:
  std::filesystem::path dir_;  // given, so the session keeps quiet about a temporary store
  std::optional<host::GameSession> session_;
  long long fightFrames_ = 0;
};

}  // namespace kg::test
