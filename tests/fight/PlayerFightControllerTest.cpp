// The fighter base on the real arena: the blow table, taking hits, the attack patterns, the
// finishing move by size, and one knock-out per fighter.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ArenaSceneFixture.h"
#include "platform/store/Prefs.h"

namespace kg::test {
namespace {

class FighterBase : public ArenaSceneFixture {};

// One row per blow. The test looks up `at` under the attacker, reads `first` from the target's
// audioSource and `second` from its audioSource2, and needs `at` only when `effect` is set.
struct BlowCase {
  HitInfo hit;
  const char* effect;  // "" none
  const char* at;      // the attacker's position reference
  const char* first;   // target's first source, "" none
  const char* second;
  const char* reaction;  // "" none
  const char* knockOut;
};

// The last three rows leave `first` and `reaction` empty: a survivor of these blows makes no sound
// on its first source and stays in the Idle clip, yet is stunned like after the others.
const BlowCase kBlows[] = {
    {HitInfo::LeftPunch, "NormalHitEffect", "HeadHitLeftPos", "get_punched", "punch_landed",
     "GetHitHeadLeft", "KnockHead"},
    {HitInfo::RightPunch, "NormalHitEffect", "HeadHitRightPos", "get_punched", "punch_landed",
     "GetHitHeadRight", "KnockHead"},
    {HitInfo::StomachPunch, "", "", "get_punched", "punch_landed", "GetHitStomach", "KnockStomach"},
    {HitInfo::Kick, "KickHitStomachEffect", "StomachHitPos", "get_kicked", "kick_landed",
     "GetHitStomach", "KnockStomach"},
    {HitInfo::PowerPunch, "HardHitEffect", "PowerPunchHitPos", "", "power_punch_landed", "",
     "KnockHead"},
    {HitInfo::HurricaneKick, "HardHitEffect", "HurricaneKickHitPos", "", "power_punch_landed", "",
     "KnockStomach"},
    {HitInfo::ChapaKick, "HardHitEffect", "RoundHouseKickHitPos", "", "power_punch_landed", "",
     "KnockHead"},
};

// Every blow, thrown by each fighter at the other, once survived and once as the knock-out.
TEST_F(FighterBase, EachBlowSpawnsItsEffectPlaysItsSoundsAndSetsItsReaction) {
  for (const BlowCase& c : kBlows) {
    for (bool clientThrows : {true, false}) {
      for (bool lethal : {false, true}) {
        SCOPED_TRACE(std::string(HitInfoName(c.hit)) +
                     (clientThrows ? " by client" : " by opponent") + (lethal ? ", lethal" : ""));
        // Each of the 28 combinations (7 blows, 2 attackers, lethal or not) gets a fresh arena, so
        // an effect copy or a knock-out from one cannot count in the next.
        OpenArena();
        HoldBoth();
        // The casts give both arms of the conditional one pointer type, so the checks run through
        // the base class whichever fighter throws.
        PlayerFightController* attacker = clientThrows
                                              ? static_cast<PlayerFightController*>(client())
                                              : static_cast<PlayerFightController*>(opponent());
        PlayerFightController* target = clientThrows
                                            ? static_cast<PlayerFightController*>(opponent())
                                            : static_cast<PlayerFightController*>(client());
        // Health is set by hand so that the outcome does not hang on the fighters' own values, 150
        // for the client and 100 for the opponent.
        target->healthPoint = lethal ? 1 : 100;
        const std::string effect = c.effect;
        attacker->hitEnemy(c.hit);
        if (effect.empty()) {
          // A blow without an effect must spawn none of the three kinds, so each name is checked.
          for (const char* name : {"NormalHitEffect", "HardHitEffect", "KickHitStomachEffect"})
            EXPECT_TRUE(CopiesOf(name).empty()) << name;
        } else {
          ASSERT_EQ(CopiesOf(effect).size(), 1u);
          kg::GameObject* copy = CopiesOf(effect)[0];
          EXPECT_TRUE(copy->activeInHierarchy());
          const kg::Vector3 want = attacker->gameObject()->FindChild(c.at)->transform().position();
          const kg::Vector3 got = copy->transform().position();
          EXPECT_NEAR(got.x, want.x, 1e-4);
          EXPECT_NEAR(got.y, want.y, 1e-4);
          EXPECT_NEAR(got.z, want.z, 1e-4);
        }
        // Effect, stun and sounds are checked before a frame runs, so hitEnemy has to do them
        // within the call itself.
        EXPECT_TRUE(target->isStunned);
        EXPECT_EQ(SoundOn(target->audioSource), c.first);
        EXPECT_EQ(SoundOn(target->audioSource2), c.second);
        // The clip checks need one frame after the blow; the checks above need none.
        Frames(1);
        if (lethal) {
          EXPECT_EQ(target->healthPoint, 0);
          EXPECT_TRUE(target->isDead);
          EXPECT_EQ(ClipOf(target), c.knockOut);
        } else {
          EXPECT_FALSE(target->isDead);
          EXPECT_EQ(ClipOf(target), std::string(c.reaction).empty() ? "Idle" : c.reaction);
        }
        Close();
      }
    }
  }
}

TEST_F(FighterBase, AHitToExactlyZeroKnocksOutAndTheBarTweensToEmpty) {
  OpenArena();
  ReleaseBoth();
  // 12 - 12 is 0 and 5 - 12 would be -7, but both must leave health at exactly 0.
  for (float hp : {12.0f, 5.0f}) {  // exactly the damage, and less than it
    opponent()->healthPoint = hp;
    opponent()->HPBar->fillAmount = 0.5f;
    opponent()->getHit(HitInfo::LeftPunch, 12);
    EXPECT_EQ(opponent()->healthPoint, 0);
    EXPECT_TRUE(opponent()->knockedOut());
    GameSeconds(0.35);
    EXPECT_EQ(opponent()->HPBar->fillAmount, 0);
    // A fighter falls only once per match, so the second health value needs a new arena.
    OpenArena();
    ReleaseBoth();
  }
}

TEST_F(FighterBase, TheBarFollowsHealthOverAThirdOfASecond) {
  OpenArena();
  // The bar shows the share of full health: 120 / 150 = 0.8, the value it must settle on.
  client()->getHit(HitInfo::Kick, 30);  // 150 -> 120
  EXPECT_EQ(client()->healthPoint, 120);
  // At 0.15 s the bar is still on its way, between 1 and 0.8; the next wait brings the total to
  // 0.35 s, just past the tween's end.
  GameSeconds(0.15);
  EXPECT_GT(client()->HPBar->fillAmount, 0.8f);
  EXPECT_LT(client()->HPBar->fillAmount, 1);
  GameSeconds(0.2);
  EXPECT_FLOAT_EQ(client()->HPBar->fillAmount, 0.8f);
}

// The client's pattern: right, left, kick, then a random punch, and again.
TEST_F(FighterBase, ThePatternRunsRightLeftKickThenARandomPunch) {
  OpenArena();
  std::map<std::string, int> fourth;
  for (int round = 0; round < 40; ++round) {
    for (int i = 0; i < 4; ++i) {
      // Clearing the flag by hand spares 160 waits for the cooldown and makes the check after the
      // call show that this very attack set it.
      client()->isOnAttackCD = false;
      client()->startHittingWithPattern();
      EXPECT_TRUE(client()->isOnAttackCD);
      Frames(1);
      const std::string clip = ClipOf(client());
      const char* fixed[] = {"PunchRight", "PunchLeft", "Kick"};
      if (i < 3) {
        EXPECT_EQ(clip, fixed[i]);
      } else {
        ++fourth[clip];
      }
    }
    EXPECT_EQ(client()->attackPatternCounterValue(), 0);
  }
  // A sum of 40 means nothing but a punch ever came fourth. A clip never seen reads as 0 from the
  // map.
  EXPECT_EQ(fourth["PunchRight"] + fourth["PunchLeft"], 40);
  // Even odds give about 20 of each in 40 rounds, with a deviation near 3.2, so a fair pick very
  // rarely falls to 5.
  EXPECT_GT(fourth["PunchRight"], 5);
  EXPECT_GT(fourth["PunchLeft"], 5);
}

TEST_F(FighterBase, RandomAttacksAreHalfKicksAndAQuarterEachPunch) {
  OpenArena();
  std::map<std::string, int> count;
  // With 2000 draws a share of 0.5 has a standard deviation of about 0.011, so the 0.04 margin is
  // over three and a half deviations wide. Fewer draws would make the test fail by chance.
  constexpr int kN = 2000;
  for (int i = 0; i < kN; ++i) {
    opponent()->startHittingRandomly();
    Frames(1);
    ++count[ClipOf(opponent())];
    // Going back to Idle keeps this attack's clip from being counted again for the next one.
    opponent()->anim->Play("Idle");
  }
  EXPECT_NEAR(count["Kick"] / double(kN), 0.5, 0.04);
  EXPECT_NEAR(count["PunchLeft"] / double(kN), 0.25, 0.04);
  EXPECT_NEAR(count["PunchRight"] / double(kN), 0.25, 0.04);
}

TEST_F(FighterBase, TheCooldownEndsAfterAttackCDAndKickOnlyKicks) {
  OpenArena();
  opponent()->kickOnly();
  EXPECT_TRUE(opponent()->isOnAttackCD);
  Frames(1);
  EXPECT_EQ(ClipOf(opponent()), "Kick");
  // The opponent's attackCD is 1.4 s: 1.3 s falls short of it and 1.45 s is past it.
  GameSeconds(1.3);
  EXPECT_TRUE(opponent()->isOnAttackCD);
  GameSeconds(0.15);
  EXPECT_FALSE(opponent()->isOnAttackCD);
}

TEST_F(FighterBase, TheFinishingMoveIsAChargedPunchOnlyForASmallCharacter) {
  const std::pair<CharacterSize, const char*> cases[] = {
      {CharacterSize::Small, "FinishChargePunch"},
      {CharacterSize::Medium, "FinishKick"},
      {CharacterSize::Big, "FinishKick"}};
  for (const auto& [size, clip] : cases) {
    SCOPED_TRACE(clip);
    OpenArena();
    // The size is set after the arena has opened, so FinishHim must read it when called.
    GymController::Instance()->currentCharSize = size;
    client()->FinishHim();
    EXPECT_TRUE(client()->isOnAttackCD);
    Frames(1);
    EXPECT_EQ(ClipOf(client()), clip);
    // 3 s is well past the client's 0.8 s cooldown, so a routine that cleared the flag would show
    // here.
    GameSeconds(3);
    EXPECT_TRUE(client()->isOnAttackCD);  // no cooldown routine: no further attacks
  }
}

TEST_F(FighterBase, TheWinnerCheersTwoSecondsLater) {
  OpenArena();
  ReleaseBoth();
  client()->getHit(HitInfo::Kick, 1000);
  GameSeconds(1.9);
  EXPECT_NE(ClipOf(opponent()), "Win");
  GameSeconds(0.15);
  EXPECT_EQ(ClipOf(opponent()), "Win");
}

// Two blows in flight used to knock a fighter out twice: two end-of-match sequences, two ads.
TEST_F(FighterBase, AFighterIsKnockedOutOncePerMatch) {
  for (bool opponentFalls : {true, false}) {
    SCOPED_TRACE(opponentFalls ? "opponent falls" : "client falls");
    OpenArena();
    ReleaseBoth();
    PlayerFightController* loser = opponentFalls ? static_cast<PlayerFightController*>(opponent())
                                                 : static_cast<PlayerFightController*>(client());
    loser->healthPoint = 5;
    loser->getHit(HitInfo::RightPunch, 12);
    ASSERT_TRUE(loser->knockedOut());
    loser->getHit(HitInfo::Kick, 12);  // the second blow lands on a fighter already down
    Frames(1);
    // The first blow's clip tells the two apart: a kick that counted would have played
    // KnockStomach.
    EXPECT_EQ(ClipOf(loser), "KnockHead");
    EXPECT_EQ(CountEvents("game_win"), opponentFalls ? 1 : 0);
    // The ad comes 5 s after a knock-out. A second sequence started by the kick would also have
    // shown its ad by 5.2 s, making two.
    GameSeconds(5.2);
    int ads = 0;
    for (const auto& e : kg::Services::Ads().record())
      ads += e.kind == "interstitial" && e.event == "show";
    EXPECT_EQ(ads, 1);
    EXPECT_EQ(fsc()->rewardTxt->text, opponentFalls ? "500" : "200");
  }
}

}  // namespace
}  // namespace kg::test
