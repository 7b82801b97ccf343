/*
 * Boots a headless session on a randomly named temporary directory and steps it at 60 frames a
 * second. Construction prepares the store, boots and warms up; a match then needs StartMatch
 * before any fight call, because those use the fighters' instances unchecked.
 */
#include "support/HeadlessGame.h"

#include <random>
#include <string>
#include <system_error>

#include "fight/ClientFightController.h"
#include "fight/FightSceneController.h"
#include "fight/OpponentFightController.h"
#include "gym/GameUIManager.h"
#include "host/CommandLine.h"

namespace kg::test {

HeadlessGame::HeadlessGame() : HeadlessGame({}, 6) {}

HeadlessGame::HeadlessGame(const std::function<void()>& beforeBoot, double warmUpSeconds)
    : dir_(std::filesystem::temp_directory_path() /
           ("kg-headless-" + std::to_string(std::random_device{}()))) {
  host::Options o;
  o.headless = true;
  o.dataDir = dir_.string();
  session_.emplace(o);
  // The hook runs once the session exists but before Boot, so what it stores is there when the
  // first scene loads.
  if (beforeBoot) beforeBoot();
  session_->Boot();
  Run(warmUpSeconds);
}

HeadlessGame::~HeadlessGame() {
  session_->Quit();
  // The session is destroyed before its directory is removed, so nothing still uses the store.
  // Removal errors are ignored.
  session_.reset();
  std::error_code ignored;
  std::filesystem::remove_all(dir_, ignored);
}

void HeadlessGame::Run(double seconds, const std::function<void(long long)>& beforeFrame) {
  // The product is truncated, so a span under 1/60 s runs no frame.
  const auto frames = static_cast<long long>(seconds * 60);
  for (long long i = 0; i < frames; ++i) {
    if (beforeFrame) beforeFrame(i);
    Frame();
  }
}

void HeadlessGame::StartMatch() {
  GameUIManager::Instance->ShowMatchPanel();
  FightSceneController::instance->ShowTournamentCanvas();
  Run(10);  // the arena (5 s), the countdown, the bell and both releases (9.5 s)
}

void HeadlessGame::FightFrame() {
  // The counter lives across calls, so the tap rhythm of one every 30 frames continues from one
  // Fight to the next.
  if (++fightFrames_ % 30 == 0) ClientFightController::instance->attackTap();
  Frame();
  for (PlayerFightController* f :
       {static_cast<PlayerFightController*>(ClientFightController::instance),
        static_cast<PlayerFightController*>(OpponentFightController::instance)})
    f->healthPoint = f->baseHP;
}

void HeadlessGame::Fight(double seconds) {
  const auto frames = static_cast<long long>(seconds * 60);
  for (long long i = 0; i < frames; ++i) FightFrame();
}

bool HeadlessGame::Fighting() const {
  return !ClientFightController::instance->knockedOut() &&
         !OpponentFightController::instance->knockedOut();
}

}  // namespace kg::test
