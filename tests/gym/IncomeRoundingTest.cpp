// The income shown and paid is the parts' float sum rounded halves to even. The balance tables
// pay whole numbers, so one body level is put on half pay (an odd income halved ends in .5
// exactly) and the arm's levels then move the sum across both kinds of half: below an even
// number (rounded up) and above one (rounded down, where rounding halves up would pay one more).
#include <gtest/gtest.h>

#include <cmath>

#include "WorldTestScene.h"
#include "data/RemoteDataController.h"
#include "gym/ArmManager.h"
#include "gym/BodyManager.h"
#include "gym/LegManager.h"
#include "gym/PlayerController.h"

namespace {

TEST(IncomeRounding, SumsOnAHalfGoToTheEvenNeighbour) {
  gymtest::WorldScene w;
  ArmManager* arm = w.world.arm;
  LegManager* leg = LegManager::Instance;
  BodyManager* body = BodyManager::Instance;
  ASSERT_TRUE(arm && leg && body && RemoteDataController::instance);
  std::vector<DataIdle>& rows = RemoteDataController::instance->idleData;
  // The tables grow pay through the float multiply; whole pay on every row first (the arm's
  // income a step a level, one odd body income), so the only halves are the halved body level's.
  for (size_t i = 0; i < rows.size(); ++i) {
    rows[i].multiply = 1;
    rows[i].incomeArm = static_cast<int>(i) + 3;
    rows[i].incomeBody = 2 * static_cast<int>(i) + 6;
  }
  rows[4].incomeBody = 15;
  int halfPay = 0;
  for (int level = 1; level <= body->maxLevel && !halfPay; ++level)
    if (rows[static_cast<size_t>(level - 1)].incomeBody % 2 == 1) halfPay = level;
  ASSERT_GT(halfPay, 0) << "no body level with an odd income";
  rows[static_cast<size_t>(halfPay - 1)].multiply = 0.5f;
  body->levelWeight = halfPay;
  leg->levelWeight = 1;
  int roundedUp = 0, roundedDown = 0;
  for (int a = 1; a <= std::min(arm->maxLevel, 40); ++a) {
    arm->levelWeight = a;
    const float sum = leg->getTotalIncome() + arm->getTotalIncome() + body->getTotalIncome();
    const double below = std::floor(static_cast<double>(sum));
    if (static_cast<double>(sum) - below != 0.5) continue;  // an arm level off whole pay
    const bool evenBelow = std::fmod(below, 2.0) == 0;
    (evenBelow ? roundedDown : roundedUp)++;
    EXPECT_EQ(PlayerController::Income(), evenBelow ? below : below + 1)
        << "arm " << a << ": the parts sum to " << sum;
  }
  // Both kinds of half occur, or the test proves nothing.
  EXPECT_GT(roundedDown, 0);
  EXPECT_GT(roundedUp, 0);
}

}  // namespace
