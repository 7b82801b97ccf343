// The flying bonus in the gym world: its 15-s flights, the tap that opens the HUD's popup,
// and the return to its first place after the reward.
#include <gtest/gtest.h>

#include "WorldTestScene.h"
#include "gym/AutoFlyEnergy.h"
#include "gym/PlayerController.h"
#include "platform/motion/Animator.h"
#include "platform/motion/TweenManager.h"

namespace {

using gymtest::WorldScene;

kg::Vector3 Where(const WorldScene& w) {
  return w.world.energyFly->transform()->localPosition();
}

TEST(AutoFlyEnergy, ATapOnTheBonusOpensThePopupAndPausesTheFlightATapElsewhereDoesNothing) {
  WorldScene w;
  AutoFlyEnergy* bonus = w.world.energyFly;
  w.Run(3);  // mid-flight, in view
  w.Tap(w.ScreenPointOf(w.world.character));
  EXPECT_FALSE(w.hud.popupEnergy->activeSelf());
  EXPECT_EQ(w.tweens.StateOf(bonus->energy), kg::TweenState::Playing);
  w.Run(1.6);  // the character's boost from that tap is over

  w.Tap(w.ScreenPointOf(bonus->gameObject()));
  EXPECT_TRUE(w.hud.popupEnergy->activeSelf());
  EXPECT_EQ(w.tweens.StateOf(bonus->energy), kg::TweenState::Paused);
  EXPECT_FALSE(w.world.player->isTap);  // the character did not take the press
  const kg::Vector3 held = Where(w);
  w.Run(1);
  EXPECT_EQ(Where(w), held);

  w.hud.hud->HidePopupEnergy();
  w.Run(0.5);
  EXPECT_NE(Where(w), held);
}

TEST(AutoFlyEnergy, EveryFifteenSecondsTheFlightRestartsFromThePathsBeginningEvenWhilePaused) {
  WorldScene w;
  AutoFlyEnergy* bonus = w.world.energyFly;
  const kg::Vector3 start = bonus->firstPos;
  w.Run(3);
  bonus->interactionMovingPath(false);
  w.Run(12.1);  // past the 15-s tick
  EXPECT_EQ(w.tweens.StateOf(bonus->energy), kg::TweenState::Playing);
  const kg::Vector3 p = Where(w);
  EXPECT_LT(p.x, start.x + 0.3f);  // just set off again from the left edge
  EXPECT_GT(p.x, start.x);
}

TEST(AutoFlyEnergy, AfterTheRewardTheBonusWaitsAtItsFirstPlaceUntilTheNextTick) {
  WorldScene w;
  AutoFlyEnergy* bonus = w.world.energyFly;
  w.Run(3);
  w.hud.hud->ShowPopupEnergy();
  w.hud.hud->claimRewardEnergy();
  EXPECT_FALSE(w.hud.popupEnergy->activeSelf());
  EXPECT_TRUE(w.world.player->isTap);  // the 30-s auto-tap
  EXPECT_EQ(Where(w), bonus->firstPos);
  w.Run(11.5);
  EXPECT_EQ(Where(w), bonus->firstPos);
  w.Run(1);
  EXPECT_NE(Where(w), bonus->firstPos);
}

}  // namespace
