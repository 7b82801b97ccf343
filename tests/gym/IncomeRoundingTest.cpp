// The income shown and paid is the parts' float sum rounded halves to even. Weight levels whose
// sums land exactly on a half, on both sides: a round-half-up would pay one more at 52.5 and 24.5.
#include <gtest/gtest.h>

#include "WorldTestScene.h"
#include "gym/PlayerController.h"
#include "platform/Prefs.h"

namespace {

TEST(IncomeRounding, SumsOnAHalfGoToTheEvenNeighbour) {
  const struct {
    int arm, leg, body;
    double income;  // the float sum is exactly income +- 0.5
  } cases[] = {
      {1, 1, 31, 52},   // 52.5: down to the even 52
      {1, 2, 11, 24},   // 24.5: down to the even 24
      {1, 1, 11, 24},   // 23.5: up to the even 24
      {1, 1, 53, 162},  // 161.5: up to the even 162
  };
  for (const auto& c : cases) {
    gymtest::WorldScene w([&] {
      kg::Prefs::SetInt("levelArmWeight", c.arm);
      kg::Prefs::SetInt("levelLegWeight", c.leg);
      kg::Prefs::SetInt("levelBodyWeight", c.body);
    });
    EXPECT_EQ(PlayerController::Income(), c.income)
        << "arm " << c.arm << ", leg " << c.leg << ", body " << c.body;
  }
}

}  // namespace
