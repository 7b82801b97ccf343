// The opponent on the real arena: its statistics, gates, damage range and the cyclone.
#include <gtest/gtest.h>

#include <string>

#include "ArenaSceneFixture.h"
#include "data/RemoteDataController.h"

namespace kg::test {
namespace {

// Plays the opponent on an opened arena and compares its statistics, blows, attack decisions and
// knock-outs with what the fight data and the hit type call for. Tests that deliver blows by hand
// call HoldBoth first and then hitEnemy or getHit. The attack-decision test calls ReleaseBoth
// instead and steps one frame, so that the opponent acts by itself. The knock-out tests record the
// pose before the hit and compare with it after stretches of game time, so the order of capture,
// hit and wait matters.
class OpponentFighter : public ArenaSceneFixture {};

TEST_F(OpponentFighter, TakesRowZeroOfTheOpponentTable) {
  OpenArena();
  const DataOpponentFight& row = RemoteDataController::instance->opponentFightData[0];
  EXPECT_EQ(opponent()->currentOpLv, 1);
  EXPECT_EQ(opponent()->attackCD, row.attackCD);
  EXPECT_EQ(opponent()->damageMinValue(), row.damageMin);
  EXPECT_EQ(opponent()->damageMaxValue(), row.damageMax);
  EXPECT_EQ(opponent()->baseHP, row.healthPoint);
  EXPECT_EQ(opponent()->healthPoint, row.healthPoint);
  EXPECT_EQ(opponent()->startGameDelayTime, 0.5f);
  EXPECT_EQ(client()->startGameDelayTime, 0.3f);
}

TEST_F(OpponentFighter, EachBlowDealsBetweenTheMinimumAndOneAboveTheMaximum) {
  OpenArena();
  HoldBoth();
  const float lo = opponent()->damageMinValue();
  const float hi = opponent()->damageMaxValue() + 1;
  // The bounds start far outside the range, high for the lowest and low for the highest, so the
  // first blow sets both.
  float seenLo = 1e9f, seenHi = -1e9f;
  for (int i = 0; i < 500; ++i) {
    // Health is refilled before each blow, so the subtraction below gives the damage of this blow
    // alone and the client never runs down to zero, where part of the damage would be lost.
    client()->healthPoint = 1000;
    opponent()->hitEnemy(HitInfo::LeftPunch);
    const float dealt = 1000 - client()->healthPoint;
    // The tolerance absorbs rounding: near 1000 neighbouring floats lie about 0.00006 apart, so
    // the difference is not exactly the damage drawn.
    ASSERT_GE(dealt, lo - 1e-3f);
    ASSERT_LE(dealt, hi + 1e-3f);
    seenLo = std::min(seenLo, dealt);
    seenHi = std::max(seenHi, dealt);
  }
  // The draws cover the range, the +1 included.
  EXPECT_LT(seenLo, lo + 0.1f);
  EXPECT_GT(seenHi, hi - 0.1f);
}

TEST_F(OpponentFighter, ABlowOfADeadOpponentIsVoid) {
  OpenArena();
  HoldBoth();
  // The flag is set directly rather than through getHit, so no knock-out sequence runs and
  // whatever changes on the client could come only from the blow.
  opponent()->isDead = true;
  opponent()->hitEnemy(HitInfo::Kick);
  EXPECT_EQ(client()->healthPoint, client()->baseHP);
  EXPECT_FALSE(client()->isStunned);
  EXPECT_TRUE(CopiesOf("KickHitStomachEffect").empty());
}

TEST_F(OpponentFighter, AttacksWithoutTapsButNeverIntoTheClientsBlowOrWhileStunned) {
  struct Case {
    const char* name;
    bool clientHitting, stunned, clientDead;
    bool attacks;
  };
  // The first row is the control: with no flag set the opponent does attack, so each refusal in
  // the other three rows is down to the one flag that row sets.
  for (const Case c :
       {Case{"free", false, false, false, true}, Case{"client mid-blow", true, false, false, false},
        Case{"stunned", false, true, false, false},
        Case{"client dead", false, false, true, false}}) {
    SCOPED_TRACE(c.name);
    OpenArena();
    ReleaseBoth();
    client()->isStartGameDelay = true;
    // The flags go in after ReleaseBoth and before the single frame, because the opponent makes
    // its decision during that frame.
    client()->isHitting = c.clientHitting;
    client()->isDead = c.clientDead;
    opponent()->isStunned = c.stunned;
    Frames(1);
    EXPECT_EQ(opponent()->isHitting, c.attacks);
  }
}

// A ChapaKick knock-out throws the opponent up in a spinning cyclone and lets it fall back.
TEST_F(OpponentFighter, AChapaKickKnockOutRunsTheCyclone) {
  OpenArena();
  HoldBoth();
  kg::GameObject* self = opponent()->gameObject();
  // Height and yaw are taken before the hit, since the later checks are relative to them.
  const float y0 = self->transform().localPosition().y;
  const float yaw0 = self->transform().localEulerAngles().y;
  opponent()->getHit(HitInfo::ChapaKick, 1000);
  ASSERT_TRUE(opponent()->knockedOut());
  EXPECT_TRUE(opponent()->cycloneEff->activeSelf());

  // The waits add up from the moment of the hit: 0.5, 0.65, 0.9, 1.0, 1.1 and 1.25 s. Changing one
  // shifts every check after it.
  GameSeconds(0.5);
  EXPECT_GT(self->transform().localPosition().y, y0 + 0.3f);
  EXPECT_NE(self->transform().localEulerAngles().y, yaw0);  // spinning
  EXPECT_EQ(opponent()->anim->speed, 1);
  GameSeconds(0.15);  // 0.65 s: the pose is frozen
  EXPECT_EQ(opponent()->anim->speed, 0);
  GameSeconds(0.25);  // 0.9 s: the cyclone is off
  EXPECT_FALSE(opponent()->cycloneEff->activeSelf());
  GameSeconds(0.1);  // 1.0 s: the spin has stopped within its half-turn
  const float yawStopped = self->transform().localEulerAngles().y;
  EXPECT_EQ(opponent()->anim->speed, 0);
  GameSeconds(0.1);  // 1.1 s: the animation runs again
  EXPECT_EQ(opponent()->anim->speed, 1);
  EXPECT_EQ(self->transform().localEulerAngles().y, yawStopped);
  GameSeconds(0.15);  // 1.25 s: back down
  EXPECT_NEAR(self->transform().localPosition().y, y0, 1e-4);
  // Whole half-turns only.
  const float turned = std::fmod(std::fabs(yawStopped - yaw0), 180.0f);
  // The remainder is tested at both ends because a spin that stops a hair short of a half-turn
  // leaves almost 180, not 0: a turn of 359.9995 degrees gives 179.9995.
  EXPECT_TRUE(turned < 1e-3f || turned > 180 - 1e-3f) << yawStopped;
}

TEST_F(OpponentFighter, OtherKnockOutsPlayOnlyTheirTrigger) {
  for (HitInfo hit : {HitInfo::PowerPunch, HitInfo::HurricaneKick, HitInfo::Kick}) {
    SCOPED_TRACE(HitInfoName(hit));
    // A fresh arena for each hit keeps the previous knock-out from showing in this one's pose or
    // clip.
    OpenArena();
    HoldBoth();
    kg::GameObject* self = opponent()->gameObject();
    const kg::Vector3 pos = self->transform().localPosition();
    const kg::Vector3 euler = self->transform().localEulerAngles();
    opponent()->getHit(hit, 1000);
    GameSeconds(1);
    EXPECT_FALSE(opponent()->cycloneEff->activeSelf());
    EXPECT_EQ(self->transform().localPosition(), pos);
    EXPECT_EQ(self->transform().localEulerAngles(), euler);
    EXPECT_EQ(ClipOf(opponent()), "KnockedOut");  // down, and staying down
  }
}

}  // namespace
}  // namespace kg::test
