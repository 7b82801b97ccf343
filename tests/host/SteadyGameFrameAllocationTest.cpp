// The real game allocates nothing in a steady frame: the idle gym (payouts, flying money, pops,
// the 5-s autosave to the store file) and a match under way (blows with their hit effects,
// sounds, reactions, health bars and the camera's shake). Counted over a stretch of frames after
// a warm-up in which every pool, list and log reaches its size; never timed.
#include <gtest/gtest.h>

#include "gym/GameUIManager.h"
#include "platform/audio/AudioListener.h"
#include "support/AllocationCounter.h"
#include "support/HeadlessGame.h"

namespace {

using kg::test::AllocationCounter;
using kg::test::HeadlessGame;

TEST(SteadyGameFrameAllocation, IdleGymAndMidFightFramesAllocateNothing) {
  if (!AllocationCounter::Counts()) GTEST_SKIP() << "allocations are not counted under a sanitizer";
  {
    SCOPED_TRACE("idle gym");
    HeadlessGame game;
    game.Run(20);  // several payouts, flights and autosaves
    const double money = GameUIManager::Instance->energyCurrent;
    const long long before = AllocationCounter::Count();
    game.Run(12);  // two autosaves, four payouts with their flights and pops
    EXPECT_EQ(AllocationCounter::Count() - before, 0);
    EXPECT_GT(GameUIManager::Instance->energyCurrent, money);  // the gym did pay meanwhile
  }
  {
    SCOPED_TRACE("mid-fight");
    HeadlessGame game;
    game.StartMatch();
    game.Fight(20);  // every effect and sound has been used and switched off again
    const size_t plays = kg::AudioListener::Plays().size();
    const long long before = AllocationCounter::Count();
    game.Fight(12);
    EXPECT_EQ(AllocationCounter::Count() - before, 0);
    EXPECT_GT(kg::AudioListener::Plays().size(), plays);  // blows landed meanwhile
    EXPECT_TRUE(game.Fighting());
  }
}

}  // namespace
