// The client fighter on the real arena: his attack gates, the tap window, the finishing move
// with its slow motion, the screen effects and the two ends of a match.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ArenaSceneFixture.h"

namespace kg::test {
namespace {

class ClientFighter : public ArenaSceneFixture {};

// Each gate on its own keeps the client from attacking; with all open he attacks at once.
TEST_F(ClientFighter, AttacksOnlyWhenEveryGateIsOpen) {
  struct Gate {
    const char* name;
    std::function<void(ClientFightController*, OpponentFightController*)> close;
  };
  const std::vector<Gate> gates = {
      {"none", [](ClientFightController*, OpponentFightController*) {}},
      {"client dead", [](ClientFightController* c, OpponentFightController*) { c->isDead = true; }},
      {"opponent dead",
       [](ClientFightController*, OpponentFightController* o) { o->isDead = true; }},
      {"start delay",
       [](ClientFightController* c, OpponentFightController*) { c->isStartGameDelay = true; }},
      {"no tap",
       [](ClientFightController* c, OpponentFightController*) { c->StopAllCoroutines(); }},
      {"opponent mid-blow",
       [](ClientFightController*, OpponentFightController* o) { o->isHitting = true; }},
      {"on cooldown",
       [](ClientFightController* c, OpponentFightController*) { c->isOnAttackCD = true; }},
      {"stunned", [](ClientFightController* c, OpponentFightController*) { c->isStunned = true; }},
  };
  for (const Gate& g : gates) {
    SCOPED_TRACE(g.name);
    OpenArena();
    ReleaseBoth();
    opponent()->isStartGameDelay = true;  // the opponent stays out of it
    const bool noTap = std::string(g.name) == "no tap";
    if (!noTap) client()->attackTap();
    g.close(client(), opponent());
    Frames(1);
    EXPECT_EQ(client()->isHitting, std::string(g.name) == "none");
  }
}

// Taps 1.9 s apart keep the window open; after a 2.1 s gap it has closed.
TEST_F(ClientFighter, TheTapWindowLastsTwoSecondsFromTheLastTap) {
  struct Case {
    double gap;
    bool open;
  };
  for (const Case c : {Case{1.9, true}, Case{2.1, false}}) {
    SCOPED_TRACE(c.gap);
    OpenArena();
    HoldBoth();
    for (int i = 0; i < 3; ++i) {
      client()->attackTap();
      GameSeconds(c.gap);
      EXPECT_EQ(client()->canAttackNow(), c.open) << "after tap " << i + 1;
    }
  }
}

TEST_F(ClientFighter, OneTapAttacksAtOnceAndAgainEachTimeTheCooldownEnds) {
  OpenArena();
  ReleaseBoth();
  opponent()->isStartGameDelay = true;
  client()->attackTap();
  std::vector<double> starts;
  std::string last = "Idle";
  const double t0 = kg::Time::time();
  for (int f = 0; f < 150; ++f) {
    session->Frame(kFrame);
    const std::string clip = ClipOf(client());
    if (clip != last && clip.rfind("Punch", 0) == 0) starts.push_back(kg::Time::time() - t0);
    if (clip != last && clip == "Kick") starts.push_back(kg::Time::time() - t0);
    last = clip;
  }
  // At once, then each cooldown of 0.8 s later (give or take the frames the start waits for);
  // a fourth would start after the window has closed at 2 s.
  ASSERT_EQ(starts.size(), 3u);
  EXPECT_LT(starts[0], 0.05);
  for (size_t i = 1; i < starts.size(); ++i) {
    EXPECT_GE(starts[i] - starts[i - 1], 0.8 - 1e-6);
    EXPECT_LT(starts[i] - starts[i - 1], 0.85);
  }
}

TEST_F(ClientFighter, HealthEqualToDamageCallsForTheFinishingMove) {
  struct Case {
    float health;
    const char* clip;
  };
  for (const Case c :
       {Case{12.5f, "PunchRight"}, Case{12, "FinishChargePunch"}, Case{3, "FinishChargePunch"}}) {
    SCOPED_TRACE(c.health);
    OpenArena();
    ReleaseBoth();
    opponent()->isStartGameDelay = true;
    opponent()->healthPoint = c.health;
    client()->attackTap();
    Frames(2);
    EXPECT_EQ(ClipOf(client()), c.clip);
  }
}

// The finishing clip asks for slow motion before its impact: 0.1 s later time runs at 0.1 for
// 0.06 s of game time, the power blow lands inside it, and time runs at 1 again.
TEST_F(ClientFighter, TheFinishingMoveRunsInSlowMotionAndTimeComesBack) {
  for (int size : {0, 2}) {
    SCOPED_TRACE(size);
    kg::Prefs::SetInt("playerSize", size);
    OpenArena();
    ReleaseBoth();
    opponent()->isStartGameDelay = true;
    opponent()->healthPoint = 10;
    client()->attackTap();
    double slowFrom = -1, slowTo = -1, realFrom = 0, realTo = 0;
    bool koInSlowMotion = false;
    for (int f = 0; f < 300 && slowTo < 0; ++f) {
      session->Frame(kFrame);
      const bool slow = kg::Time::timeScale() < 1;
      if (slow && slowFrom < 0) {
        slowFrom = kg::Time::time();
        realFrom = kg::Time::unscaledTime();
        EXPECT_TRUE(opponent()->isDead);  // marked before the blow lands
        EXPECT_FALSE(opponent()->knockedOut());
      }
      if (slow && opponent()->knockedOut()) koInSlowMotion = true;
      if (!slow && slowFrom >= 0) {
        slowTo = kg::Time::time();
        realTo = kg::Time::unscaledTime();
      }
    }
    ASSERT_GE(slowTo, 0) << "no slow motion";
    EXPECT_FLOAT_EQ(kg::Time::timeScale(), 1);
    EXPECT_NEAR(slowTo - slowFrom, 0.06, 0.01);
    EXPECT_NEAR(realTo - realFrom, 0.6, 0.05);
    EXPECT_TRUE(koInSlowMotion);
    EXPECT_EQ(opponent()->healthPoint, 0);
    EXPECT_EQ(CopiesOf("HardHitEffect").size(), 1u);
    EXPECT_TRUE(client()->powerPunchPostEffect->activeSelf() ||
                client()->powerPunchPostEffect2->activeSelf());
  }
}

TEST_F(ClientFighter, SlowMotionIsRefusedWhileTheOpponentCanTakeAnotherBlow) {
  OpenArena();
  HoldBoth();
  opponent()->healthPoint = 13;
  client()->lastHitSlowMotion(HitInfo::PowerPunch);
  EXPECT_FALSE(opponent()->isDead);
  GameSeconds(0.3);
  EXPECT_FLOAT_EQ(kg::Time::timeScale(), 1);
}

TEST_F(ClientFighter, CustomSlowMotionLastsItsLengthInGameTime) {
  OpenArena();
  HoldBoth();
  const double real0 = kg::Time::unscaledTime();
  client()->customSlowMo(0.1f);
  EXPECT_FLOAT_EQ(kg::Time::timeScale(), 0.1f);
  while (kg::Time::timeScale() < 1 && kg::Time::unscaledTime() - real0 < 5) session->Frame(kFrame);
  EXPECT_NEAR(kg::Time::unscaledTime() - real0, 1.0, 0.05);
}

TEST_F(ClientFighter, ScreenEffectsShowForTwoSecondsAndTheKickEffectMirrors) {
  OpenArena();
  HoldBoth();
  kg::GameObject* fx = client()->powerPunchPostEffect;
  const kg::Vector3 scale = fx->transform().localScale();
  client()->ShowFinishKickEffect();
  EXPECT_TRUE(fx->activeSelf());
  EXPECT_EQ(fx->transform().localScale().x, -scale.x);
  EXPECT_EQ(fx->transform().localPosition(), (kg::Vector3{-0.63f, 0, 0.42f}));
  GameSeconds(2.05);
  EXPECT_FALSE(fx->activeSelf());
  client()->ShowFinishKickEffect();
  EXPECT_EQ(fx->transform().localScale(), scale);
  client()->ShowPowerPunchPostEffect2();
  EXPECT_TRUE(client()->powerPunchPostEffect2->activeSelf());
  GameSeconds(2.05);
  EXPECT_FALSE(client()->powerPunchPostEffect2->activeSelf());
}

// The end of the match on either side, for both sizes: reward text, events, the winner's
// cheer, the camera and the taps.
TEST_F(ClientFighter, EachEndOfTheMatchWritesItsRewardAndRunsItsSequence) {
  struct Case {
    bool win;
    int size;
    const char* reward;
  };
  for (const Case c : {Case{true, 0, "500"}, Case{true, 2, "1000"}, Case{false, 0, "200"},
                       Case{false, 2, "150"}}) {
    SCOPED_TRACE(std::string(c.win ? "win" : "loss") + " size " + std::to_string(c.size));
    kg::Prefs::SetInt("playerSize", c.size);
    OpenArena();
    ReleaseBoth();
    fsc()->setTapAbility(true);
    (c.win ? static_cast<PlayerFightController*>(opponent()) : client())
        ->getHit(HitInfo::Kick, 1000);
    EXPECT_EQ(fsc()->rewardTxt->text, c.reward);
    EXPECT_FALSE(client()->powerBtn->activeSelf());
    EXPECT_EQ(fsc()->canTapNow(), !c.win);  // taps stay on after a loss
    const auto& ev = kg::Services::Analytics().events();
    EXPECT_EQ(CountEvents("game_win"), c.win ? 1 : 0);
    if (c.win) {
      ASSERT_FALSE(ev.empty());
      EXPECT_NE(ev.back().name.find("game_win"), std::string::npos);
    }
    const kg::Vector3 camStart = client()->screenCam->transform().localPosition();
    GameSeconds(1.75);
    EXPECT_EQ(client()->screenCam->transform().localPosition(), camStart);
    GameSeconds(0.35);  // 2.1 s
    EXPECT_EQ(ClipOf(c.win ? static_cast<PlayerFightController*>(client()) : opponent()), "Win");
    if (c.win) {
      EXPECT_NE(client()->screenCam->transform().localPosition(), camStart);
      GameSeconds(1.3);  // the move takes 1.5 s from 1.8 s
      const kg::Vector3 p = client()->screenCam->transform().localPosition();
      EXPECT_NEAR(p.x, 0.47f, 1e-4);
      EXPECT_NEAR(p.z, -3, 1e-4);
      EXPECT_NEAR(client()->screenCam->transform().localEulerAngles().y, 180, 1e-3);
    }
    // A dead client ignores taps.
    if (!c.win) {
      Tap();
      Frames(2);
      EXPECT_FALSE(client()->isHitting);
    }
  }
}

TEST_F(ClientFighter, OnWinTournamentUnlocksTheNextClient) {
  OpenArena();
  const int before = kg::Prefs::GetInt("lastUnlockedClient", 0);
  client()->OnWinTournament();
  EXPECT_EQ(kg::Prefs::GetInt("lastUnlockedClient", 0), before + 1);
}

}  // namespace
}  // namespace kg::test
