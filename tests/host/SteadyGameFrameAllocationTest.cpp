// The real game allocates nothing in a steady frame: the idle gym (payouts, flying money, pops,
// the 5-s autosave to the store file) and a match under way (blows with their hit effects,
// sounds, reactions, health bars and the camera's shake). Counted over a stretch of frames after
// a warm-up in which every pool, list and log reaches its size; never timed.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>

#include "fight/ClientFightController.h"
#include "fight/FightSceneController.h"
#include "fight/OpponentFightController.h"
#include "gym/GameUIManager.h"
#include "host/CommandLine.h"
#include "host/GameSession.h"
#include "platform/AudioListener.h"
#include "support/AllocationCounter.h"

namespace {

constexpr double kFrame = 1.0 / 60;

// A headless run on a store file of its own, past the loading scene and the HUD's pop-in.
class Game {
 public:
  Game()
      : dir_(std::filesystem::temp_directory_path() /
             ("kg-alloc-" + std::to_string(std::random_device{}()))) {
    kg::host::Options o;
    o.headless = true;
    o.dataDir = dir_.string();
    session_.emplace(o);
    session_->Boot();
    Run(6);
  }
  ~Game() {
    session_->Quit();
    session_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  void Run(double seconds, const std::function<void(long long)>& beforeFrame = {}) {
    for (long long i = 0; i < static_cast<long long>(seconds * 60); ++i) {
      if (beforeFrame) beforeFrame(i);
      session_->Frame(kFrame);
    }
  }

 private:
  std::filesystem::path dir_;
  std::optional<kg::host::GameSession> session_;
};

PlayerFightController* Client() {
  return ClientFightController::instance;
}
PlayerFightController* Opponent() {
  return OpponentFightController::instance;
}

// The player taps twice a second; both fighters are healed after each frame's blows, so the
// match goes on.
void Fight(long long frame) {
  if (frame % 30 == 0) ClientFightController::instance->attackTap();
  for (PlayerFightController* f : {Client(), Opponent()}) f->healthPoint = f->baseHP;
}

TEST(SteadyGameFrameAllocation, IdleGymAndMidFightFramesAllocateNothing) {
  if (!kg::test::AllocationCounter::Counts())
    GTEST_SKIP() << "allocations are not counted under a sanitizer";
  {
    SCOPED_TRACE("idle gym");
    Game game;
    game.Run(20);  // several payouts, flights and autosaves
    const double money = GameUIManager::Instance->energyCurrent;
    const long long before = kg::test::AllocationCounter::Count();
    game.Run(12);  // two autosaves, four payouts with their flights and pops
    EXPECT_EQ(kg::test::AllocationCounter::Count() - before, 0);
    EXPECT_GT(GameUIManager::Instance->energyCurrent, money);  // the gym did pay meanwhile
  }
  {
    SCOPED_TRACE("mid-fight");
    Game game;
    GameUIManager::Instance->ShowMatchPanel();
    FightSceneController::instance->ShowTournamentCanvas();
    game.Run(10);         // the arena, the countdown, the bell and both releases
    game.Run(20, Fight);  // every effect and sound has been used and switched off again
    const size_t plays = kg::AudioListener::Plays().size();
    const long long before = kg::test::AllocationCounter::Count();
    game.Run(12, Fight);
    EXPECT_EQ(kg::test::AllocationCounter::Count() - before, 0);
    EXPECT_GT(kg::AudioListener::Plays().size(), plays);  // blows landed meanwhile
    EXPECT_FALSE(Client()->knockedOut() || Opponent()->knockedOut());
  }
}

}  // namespace
