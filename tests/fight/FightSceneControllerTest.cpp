// The fight scene flow on the real game scene: the road of a match from the fight button to
// the result screen, screen taps, the rage bar and the result screens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ArenaSceneFixture.h"
#include "data/CurrencyManager.h"
#include "fight/UiCountDown.h"
#include "gym/PlayerController.h"
#include "platform/store/Prefs.h"
#include "ui/ButtonController.h"

namespace kg::test {
namespace {

class FightSceneFlow : public ArenaSceneFixture {
 protected:
  int AdShows() const {
    int n = 0;
    for (const auto& e : kg::Services::Ads().record())
      n += e.kind == "interstitial" && e.event == "show";
    return n;
  }
  // Plays frames until `done` holds, at most `limit` game seconds; returns the game time.
  template <class F>
  double Until(F done, double limit) {
    const double end = kg::Time::time() + limit;
    while (!done() && kg::Time::time() < end) session->Frame(kFrame);
    EXPECT_TRUE(done()) << "not within " << limit << " s";
    return kg::Time::time();
  }
};

TEST_F(FightSceneFlow, TheRoadOfAMatchRunsOnItsTimeline) {
  Open();
  GameUIManager::Instance->ShowMatchPanel();
  const double t0 = kg::Time::time();
  fsc()->ShowTournamentCanvas();
  EXPECT_EQ(CountEvents("game_fight"), 1);
  EXPECT_TRUE(fsc()->tournamentCanvas->activeSelf());
  EXPECT_TRUE(fsc()->introFightUI->activeSelf());
  EXPECT_FALSE(fsc()->mainCanvas->activeSelf());
  for (kg::GameObject* go : fsc()->idleElements) EXPECT_FALSE(go->activeSelf()) << go->Path();
  for (kg::GameObject* go : fsc()->smallSizePlayers) EXPECT_TRUE(go->activeSelf()) << go->Path();
  for (kg::GameObject* go : fsc()->bigSizePlayers) EXPECT_FALSE(go->activeSelf()) << go->Path();

  const double shown = Until([&] { return fsc()->fightScene->activeInHierarchy(); }, 6);
  EXPECT_NEAR(shown - t0, 5, 0.02);
  EXPECT_FALSE(GameUIManager::Instance->matchPanel->activeSelf());
  EXPECT_FALSE(fsc()->tournamentCanvas->activeSelf());
  EXPECT_FALSE(fsc()->introFightUI->activeSelf());
  EXPECT_TRUE(fsc()->fightingUI->activeSelf());
  EXPECT_TRUE(fsc()->countDownUI->activeSelf());
  const kg::Transform& cam = fsc()->screenCam->gameObject()->transform();
  EXPECT_EQ(cam.localPosition(), (kg::Vector3{2.38f, 2.68f, -9.83f}));
  EXPECT_EQ(cam.localEulerAngles(), (kg::Vector3{20, -29.9f, 0}));
  // The fighters load their statistics when they first run, in the frame after the arena shows.
  Frames(1);
  EXPECT_FLOAT_EQ(client()->damage, 12);
  EXPECT_FLOAT_EQ(client()->attackCD, 0.8f);
  EXPECT_FLOAT_EQ(client()->healthPoint, 150);
  EXPECT_FLOAT_EQ(opponent()->attackCD, 1.4f);
  EXPECT_FLOAT_EQ(opponent()->healthPoint, 100);

  // Taps before the bell are ignored.
  GameSeconds(3.5);
  Tap();
  EXPECT_FALSE(client()->canAttackNow());
  const double bell = Until([&] { return fsc()->canTapNow(); }, 1);
  EXPECT_NEAR(bell - t0, 8.6, 0.02);
  EXPECT_EQ(SoundOn(AudioManager::Instance->otherFightSoundSource), "bell");
  Tap();
  EXPECT_TRUE(client()->canAttackNow());
  EXPECT_TRUE(client()->isStartGameDelay);  // the window is open, the client not yet released

  const double clientFree = Until([&] { return !client()->isStartGameDelay; }, 1);
  EXPECT_NEAR(clientFree - t0, 9.3, 0.02);
  EXPECT_TRUE(opponent()->isStartGameDelay);
  const double opponentFree = Until([&] { return !opponent()->isStartGameDelay; }, 1);
  EXPECT_NEAR(opponentFree - t0, 9.5, 0.02);
}

TEST_F(FightSceneFlow, ATappedMatchEndsInAWinWithTheKnockOutSequence) {
  OpenArena();
  GameSeconds(3.7);
  ASSERT_TRUE(fsc()->canTapNow());
  // Taps every second until the opponent goes down.
  double ko = 0;
  for (int i = 0; i < 60 && !opponent()->knockedOut(); ++i) {
    Tap();
    for (int f = 0; f < 60 && !opponent()->knockedOut(); ++f) session->Frame(kFrame);
  }
  ASSERT_TRUE(opponent()->knockedOut());
  ko = kg::Time::time();
  EXPECT_FALSE(client()->knockedOut());
  EXPECT_EQ(opponent()->healthPoint, 0);
  EXPECT_FALSE(fsc()->canTapNow());
  EXPECT_FALSE(client()->powerBtn->activeSelf());
  EXPECT_EQ(fsc()->rewardTxt->text, "500");
  EXPECT_EQ(CountEvents("game_win"), 1);

  const double voice =
      Until([&] { return SoundOn(AudioManager::Instance->fightSoundSource) == "voice_ko"; }, 2);
  EXPECT_NEAR(voice - ko, 1, 0.05);
  const double bell =
      Until([&] { return SoundOn(AudioManager::Instance->otherFightSoundSource) == "bell"; }, 3);
  EXPECT_NEAR(bell - ko, 3, 0.05);
  EXPECT_EQ(AdShows(), 0);
  const double result = Until([&] { return fsc()->winUI->activeInHierarchy(); }, 3);
  EXPECT_NEAR(result - ko, 5, 0.05);
  EXPECT_EQ(AdShows(), 1);
  EXPECT_TRUE(fsc()->winRibbon->activeSelf());
  EXPECT_FALSE(fsc()->championRibbon->activeSelf());
  EXPECT_FALSE(fsc()->fightSceneMap->activeSelf());
  EXPECT_FALSE(opponent()->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(client()->transform()->localPosition().y, 0.2f);
  EXPECT_EQ(kg::Time::timeScale(), 1);
  Frames(2);
  EXPECT_EQ(ClipOf(client()), "WinResult");
}

// Claims on the result screen: what is paid and what the roster records.
TEST_F(FightSceneFlow, TheClaimPaysByOutcomeAndSizeAndCountsOnlyWins) {
  struct Case {
    bool win;
    int size;  // stored "playerSize"
    double paid;
    int wonAfter;
  };
  for (const Case c : std::vector<Case>{
           {true, 0, 500, 1}, {true, 2, 1000, 1}, {false, 0, 200, 0}, {false, 2, 150, 0}}) {
    SCOPED_TRACE(std::string(c.win ? "win" : "loss") + " size " + std::to_string(c.size));
    FreshSave();
    kg::Prefs::SetInt("justNew", 1);
    kg::Prefs::SetInt("playerSize", c.size);
    OpenArena();
    ReleaseBoth();
    const double before = GameUIManager::Instance->energyCurrent;
    PlayerFightController* loser = c.win ? static_cast<PlayerFightController*>(opponent())
                                         : static_cast<PlayerFightController*>(client());
    loser->getHit(HitInfo::RightPunch, 1000);
    GameSeconds(5.1);
    ASSERT_TRUE(fsc()->winUI->parent()->activeInHierarchy());
    EXPECT_EQ(fsc()->rewardTxt->text, std::to_string(static_cast<int>(c.paid)));
    if (c.win) {
      EXPECT_EQ(fsc()->championRibbon->activeSelf(), c.size == 2);
      EXPECT_EQ(fsc()->championFireWork->activeSelf(), c.size == 2);
      EXPECT_EQ(fsc()->winRibbon->activeSelf(), c.size != 2);
      EXPECT_EQ(fsc()->winFireWork->activeSelf(), c.size != 2);
    } else {
      EXPECT_TRUE(fsc()->loseUI->activeSelf());
      EXPECT_FALSE(fsc()->winUI->activeSelf());
      EXPECT_FLOAT_EQ(client()->transform()->localPosition().y, 0.58f);
      EXPECT_EQ(client()->screenCam->transform().localPosition(), (kg::Vector3{0.47f, 2.58f, -3}));
    }
    kg::Button* claim = (c.win ? fsc()->winUI : fsc()->loseUI)
                            ->FindChild("ClaimButton")
                            ->GetComponent<kg::Button>();
    claim->onClick.Invoke();
    // On top of the claim: what the gym would have paid over the match, paid at the result.
    EXPECT_DOUBLE_EQ(GameUIManager::Instance->energyCurrent, before + c.paid + fsc()->gymCredit);
    EXPECT_EQ(kg::Prefs::GetInt("lastUnlockedMatch", 0), c.wonAfter);
    Frames(2);  // the claim reloads the game scene
    EXPECT_FALSE(FightSceneController::instance->fightScene->activeInHierarchy());
    Close();
  }
}

// The workout stops while the gym is hidden for a match: the result screen pays what staying in
// the gym would have paid over that time, at the base pace, once, and says so.
TEST_F(FightSceneFlow, TheResultScreenPaysTheGymsPayForTheMatchsTime) {
  for (const bool win : {true, false}) {
    SCOPED_TRACE(win ? "win" : "loss");
    FreshSave();
    kg::Prefs::SetInt("justNew", 1);
    Open();
    const double perSecond = PlayerController::IncomePerSecond();
    ASSERT_GT(perSecond, 0);
    const double shownAt = engine->time().unscaledTime;
    GameUIManager::Instance->ShowMatchPanel();
    fsc()->ShowTournamentCanvas();
    Seconds(5);
    Frames(1);
    ReleaseBoth();
    const double before = GameUIManager::Instance->energyCurrent;
    PlayerFightController* loser = win ? static_cast<PlayerFightController*>(opponent())
                                       : static_cast<PlayerFightController*>(client());
    loser->getHit(HitInfo::RightPunch, 1000);
    GameSeconds(5.1);
    ASSERT_TRUE(fsc()->winUI->parent()->activeInHierarchy());
    const double seconds = engine->time().unscaledTime - shownAt;
    EXPECT_NEAR(fsc()->gymCredit, perSecond * seconds, perSecond * 0.5);
    EXPECT_DOUBLE_EQ(GameUIManager::Instance->energyCurrent, before + fsc()->gymCredit);
    EXPECT_NE(fsc()->gymCreditTxt->text.find(CurrencyManager::Convert(fsc()->gymCredit)),
              std::string::npos);
    // Once: a second result screen of the same match pays nothing more.
    fsc()->showResultScreen(win, false);
    EXPECT_DOUBLE_EQ(GameUIManager::Instance->energyCurrent, before + fsc()->gymCredit);
    Close();
  }
}

TEST_F(FightSceneFlow, ScreenTapsCountOnlyWhileTapsAreAllowed) {
  OpenArena();
  ReleaseBoth();
  struct Step {
    bool allow;
    bool opens;
  };
  for (const Step st : {Step{false, false}, Step{true, true}, Step{false, false}}) {
    GameSeconds(2.1);  // any window from before has closed
    ASSERT_FALSE(client()->canAttackNow());
    fsc()->setTapAbility(st.allow);
    Tap();
    EXPECT_EQ(client()->canAttackNow(), st.opens) << "taps allowed: " << st.allow;
  }
}

// The drain waits 0.02 s a step; at 60 frames a second each wait takes two frames, so this
// runs on a 1 ms clock to see the bar's own pace.
TEST_F(FightSceneFlow, TheRageBarFillsLightsTheFireAndDrains) {
  OpenArena();
  auto fine = [&](double s) {
    const double until = kg::Time::time() + s;
    while (kg::Time::time() < until) session->Frame(0.001);
  };
  kg::Image* fill = fsc()->tapBtnProgressFill;
  // Presses add 0.15 each and stop at 0.9; the sixth lights the fire.
  const float expected[] = {0.15f, 0.3f, 0.45f, 0.6f, 0.75f, 0.9f, 0.9f};
  for (size_t i = 0; i < std::size(expected); ++i) {
    fsc()->tapBtnInteraction();
    EXPECT_NEAR(fill->fillAmount, expected[i], 1e-5) << "press " << i + 1;
    EXPECT_EQ(fsc()->fireParticle->activeSelf(), i >= 5) << "press " << i + 1;
    EXPECT_EQ(fsc()->smallRageEff->activeSelf(), i >= 5) << "press " << i + 1;
  }
  EXPECT_EQ(CountEvents("fight_tap"), 7);
  // From a full bar the fire lasts three steps of 0.52 s.
  fine(1.5);
  EXPECT_TRUE(fsc()->fireParticle->activeSelf());
  fine(0.1);
  EXPECT_FALSE(fsc()->fireParticle->activeSelf());
  EXPECT_FALSE(fsc()->smallRageEff->activeSelf());
  // Below the fire the bar drains at 0.25 a second, to empty about 5.1 s after the last press.
  const float atFireOut = fill->fillAmount;
  fine(1);
  EXPECT_NEAR(atFireOut - fill->fillAmount, 0.25f, 0.01f);
  fine(2.3);
  EXPECT_GT(fill->fillAmount, 0);
  fine(0.3);
  EXPECT_LE(fill->fillAmount, 0);
  const float emptied = fill->fillAmount;
  fine(0.5);
  EXPECT_EQ(fill->fillAmount, emptied);  // the drain ended
}

// At the game's own 60 frames a second the bar keeps its pace: a wait that ends between two
// frames does not slow it.
TEST_F(FightSceneFlow, TheRageBarDrainsAtItsRateAtSixtyFramesASecond) {
  OpenArena();
  kg::Image* fill = fsc()->tapBtnProgressFill;
  for (int i = 0; i < 5; ++i) fsc()->tapBtnInteraction();  // 0.75: below the fire
  const float start = fill->fillAmount;
  for (int i = 0; i < 60; ++i) session->Frame(1.0 / 60);
  EXPECT_NEAR(start - fill->fillAmount, 0.25f, 0.02f);
  for (int i = 0; i < 120; ++i) session->Frame(1.0 / 60);
  EXPECT_NEAR(start - fill->fillAmount, 0.75f, 0.03f) << "empty about 3 s after a 0.75 bar";
}

TEST_F(FightSceneFlow, TheFullBurstFillsTheBarForThreeSecondsAndAPressRestartsIt) {
  kg::Prefs::SetInt("playerSize", 2);
  OpenArena();
  fsc()->tapBtn();
  EXPECT_EQ(fsc()->tapBtnProgressFill->fillAmount, 1);
  EXPECT_TRUE(fsc()->bigRageEff->activeSelf());
  EXPECT_FALSE(fsc()->smallRageEff->activeSelf());
  GameSeconds(2);
  fsc()->tapBtn();  // the old reset is stopped: the bar stays full 3 s from now
  GameSeconds(2.9);
  EXPECT_EQ(fsc()->tapBtnProgressFill->fillAmount, 1);
  GameSeconds(0.2);
  EXPECT_EQ(fsc()->tapBtnProgressFill->fillAmount, 0);
  EXPECT_FALSE(fsc()->bigRageEff->activeSelf());
}

TEST_F(FightSceneFlow, TheTournamentScreenAloneOpensTheArenaWithoutPresentationOrEvent) {
  Open();
  fsc()->ShowTournamentScreen();
  EXPECT_FALSE(fsc()->tournamentCanvas->activeSelf());
  EXPECT_FALSE(fsc()->introFightUI->activeSelf());
  GameSeconds(4.9);
  EXPECT_FALSE(fsc()->fightScene->activeSelf());
  GameSeconds(0.2);
  EXPECT_TRUE(fsc()->fightScene->activeSelf());
  EXPECT_EQ(CountEvents("game_fight"), 0);
}

TEST_F(FightSceneFlow, TheFightButtonOfTheMatchPanelStartsTheMatch) {
  Open();
  ASSERT_NE(fsc()->fightBtn, nullptr);
  GameUIManager::Instance->ShowMatchPanel();
  Frames(1);
  kg::PointerEventData e;
  fsc()->fightBtn->OnPointerClick(e);
  EXPECT_EQ(CountEvents("game_fight"), 1);
  EXPECT_TRUE(fsc()->introFightUI->activeSelf());
}

TEST_F(FightSceneFlow, IdleElementsHideAndShowTogether) {
  Open();
  ASSERT_FALSE(fsc()->idleElements.empty());
  for (bool show : {false, true}) {
    fsc()->interactIdleElements(show);
    for (kg::GameObject* go : fsc()->idleElements) EXPECT_EQ(go->activeSelf(), show) << go->Path();
  }
}

}  // namespace
}  // namespace kg::test
