// [MatchUIController] the match panel of the real game scene: the comparison's texts and
// colours, the tournament's ticks and bar, the fight button for the newest client only, the
// values of the coming fight on every opening, and the shortcuts to the upgrade pages.
#include <gtest/gtest.h>

#include <string>

#include "ClientsSceneFixture.h"
#include "clients/ClientsController.h"
#include "clients/MatchUIController.h"
#include "gym/DataManager.h"
#include "gym/GameUIManager.h"
#include "platform/scene/GameObject.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Widgets.h"

namespace {

// Drives the match panel through the real game scene: a test writes saved values if it needs them,
// opens the scene, clicks the match button and reads texts, colours and active flags off the
// controller. The intro is marked as seen before the scene opens, because a click fails when
// something covers its target. Saved values must also be set before the opening. Loops call
// OpenPanel again on every pass, so a row is checked on a newly opened scene.
struct MatchUIControllerTest : kg::test::ClientsSceneFixture {
  void SetUp() override {
    ClientsSceneFixture::SetUp();
    SeenIntro();
  }
  void OpenPanel() {
    Open();
    Click(Find("MainCanvas/MatchButton"));
    ASSERT_NE(MatchUIController::instance, nullptr);
  }
  // Looks the instance up on every call, so a test that reopens the scene does not hold on to a
  // controller from an earlier pass.
  MatchUIController& Match() { return *MatchUIController::instance; }
  // Adds each tick's own active flag as 0 or 1. Only the number is checked, not which ticks are
  // lit or whether a parent hides them.
  int TicksShown() {
    int n = 0;
    for (kg::GameObject* t : Match().tick) n += t->activeSelf();
    return n;
  }
};

// Names the expected colour: Min for the smaller value, Max for the larger, Tie for equal ones.
enum Side { Min, Max, Tie };

// Attack speed goes in as a cooldown and is shown as its inverse to at most three decimals, so the
// shorter cooldown wins: 0.8 shows 1.25 and beats 1.0, which shows 1. In the last row 1/0.7 shows
// 1.429 against 1.428 for 1/0.7001, so the client gets the larger value's colour.
TEST_F(MatchUIControllerTest, TheComparisonShowsBothSidesColouredByTheLargerValue) {
  OpenPanel();
  const struct {
    float damage, atkSpeed, hp;  // client
    int oDamage;
    float oAtkSpeed;
    int oHp;
    const char *dmgText, *speedText, *hpText, *oSpeedText;
    Side dmgSide, speedSide, hpSide;  // the client's colour; the opponent's is the other one
  } cases[] = {
      {12, 0.8f, 100, 15, 1.0f, 100, "12", "1.25", "100", "1", Min, Max, Tie},
      {8, 0.8f, 150, 6, 1.4f, 100, "8", "1.25", "150", "0.714", Max, Max, Max},
      {6.5f, 3.0f, 99.5f, 6, 3.0f, 100, "6.5", "0.333", "99.5", "0.333", Max, Tie, Min},
      // Compared as shown: 1/0.7 and 1/0.7001 both show 1.429.
      {5, 0.7f, 100, 5, 0.7001f, 100, "5", "1.429", "100", "1.428", Tie, Max, Tie},
  };
  auto colour = [&](Side s) {
    return s == Min ? Match().colorMin : s == Max ? Match().colorMax : Match().colorTrungGian;
  };
  // The opponent's colour mirrors the client's, and a tie gives both the middle one.
  auto other = [](Side s) { return s == Min ? Max : s == Max ? Min : Tie; };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.dmgText) + " / " + c.speedText);
    Match().setPlayerData(c.damage, c.atkSpeed, c.hp);
    Match().setOpponentData(c.oDamage, c.oAtkSpeed, c.oHp);
    EXPECT_EQ(Match().ClientAtkDmg->text, c.dmgText);
    EXPECT_EQ(Match().ClientAtkSpeed->text, c.speedText);
    EXPECT_EQ(Match().ClientHP->text, c.hpText);
    EXPECT_EQ(Match().OpponentAtkDmg->text, std::to_string(c.oDamage));
    EXPECT_EQ(Match().OpponentAtkSpeed->text, c.oSpeedText);
    EXPECT_EQ(Match().OpponentHP->text, std::to_string(c.oHp));
    EXPECT_EQ(Match().ClientAtkDmg->color, colour(c.dmgSide));
    EXPECT_EQ(Match().OpponentAtkDmg->color, colour(other(c.dmgSide)));
    EXPECT_EQ(Match().ClientAtkSpeed->color, colour(c.speedSide));
    EXPECT_EQ(Match().OpponentAtkSpeed->color, colour(other(c.speedSide)));
    EXPECT_EQ(Match().ClientHP->color, colour(c.hpSide));
    EXPECT_EQ(Match().OpponentHP->color, colour(other(c.hpSide)));
  }
  // The three colours differ, so the checks above tell them apart.
  EXPECT_NE(Match().colorMin, Match().colorMax);
  EXPECT_NE(Match().colorMin, Match().colorTrungGian);
  EXPECT_NE(Match().colorMax, Match().colorTrungGian);
}

// Nothing is set by hand before the first checks, so these values come from opening the panel. The
// speeds are again inverses: 1/0.8 is 1.25 and 1/1.4 is 0.714.
TEST_F(MatchUIControllerTest, OpeningThePanelShowsTheValuesTheComingFightUses) {
  OpenPanel();
  // Player-fight row 2 damage 12, row 0 cooldown 0.8 and health 150; opponent row 0: damage
  // 4..6 + 1 (middle 5.5, shown 6), cooldown 1.4, health 100.
  EXPECT_EQ(Match().ClientAtkDmg->text, "12");
  EXPECT_EQ(Match().ClientAtkSpeed->text, "1.25");
  EXPECT_EQ(Match().ClientHP->text, "150");
  EXPECT_EQ(Match().OpponentAtkDmg->text, "6");
  EXPECT_EQ(Match().OpponentAtkSpeed->text, "0.714");
  EXPECT_EQ(Match().OpponentHP->text, "100");
  EXPECT_EQ(Match().ClientAtkDmg->color, Match().colorMax);
  EXPECT_EQ(Match().OpponentHP->color, Match().colorMin);
  EXPECT_TRUE(Match().chamThan->activeSelf());

  // A second opening writes them again over whatever was shown.
  Match().setPlayerData(1, 1, 1);
  Click(Find("MatchPanel/CloseButton"));
  EXPECT_FALSE(Find("MatchPanel")->activeSelf());
  Click(Find("MainCanvas/MatchButton"));
  // The 1s written above must be gone, which shows that reopening fills the texts again.
  EXPECT_EQ(Match().ClientAtkDmg->text, "12");
  EXPECT_EQ(Match().ClientHP->text, "150");
}

// Ticks count wins since the current client's tournament began, five wins per earlier client: 7
// wins with client 1 give 7 - 5 = 2. They stop at four, so 12 wins give 4 rather than 7.
TEST_F(MatchUIControllerTest, TicksAndBarFollowTheWinsOfTheCurrentTournament) {
  const struct {
    int won, client;
    int ticks;
    float fill;
  } cases[] = {{0, 0, 0, 0},     {1, 0, 1, 0.17f}, {2, 0, 2, 0.37f}, {3, 0, 3, 0.61f},
               {4, 0, 4, 0.83f}, {5, 1, 0, 0},     {7, 1, 2, 0.37f}, {12, 1, 4, 0.83f}};
  for (const auto& c : cases) {
    SCOPED_TRACE("won " + std::to_string(c.won));
    kg::Prefs::SetInt("lastUnlockedMatch", c.won);
    kg::Prefs::SetInt("lastUnlockedClient", c.client);
    kg::Prefs::SetInt("lastClientID", c.client);
    OpenPanel();
    EXPECT_EQ(TicksShown(), c.ticks);
    // The bar takes a fixed step per tick count, not an even share: two ticks give 0.37, not twice
    // 0.17.
    EXPECT_FLOAT_EQ(Match().fillTournament->fillAmount, c.fill);
  }
}

TEST_F(MatchUIControllerTest, OnlyTheNewestClientGetsTheFightButton) {
  const struct {
    int chosen, newest;
    bool fight;
  } cases[] = {{0, 0, true}, {0, 1, false}, {1, 1, true}, {1, 3, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE("chosen " + std::to_string(c.chosen) + ", newest " + std::to_string(c.newest));
    kg::Prefs::SetInt("lastClientID", c.chosen);
    kg::Prefs::SetInt("lastUnlockedClient", c.newest);
    // Keeps the saves consistent: newest client 3 goes with 15 wins, the start of his tournament.
    kg::Prefs::SetInt("lastUnlockedMatch", 5 * c.newest);
    OpenPanel();
    EXPECT_EQ(Match().fightBtn->activeSelf(), c.fight);
  }
}

// Pages lie 1242 units apart, so page 2 puts the strip at x = -2484 and page 0 at 0.
TEST_F(MatchUIControllerTest, EachShortcutClosesThePanelOnItsUpgradePage) {
  const struct {
    const char* button;
    int page;
    float bottomX;
  } cases[] = {{"BtnLeg", 1, -1242}, {"BtnBody", 2, -2484}, {"BtnArm", 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    OpenPanel();
    Click(Find(std::string("MatchPanel/Shortcuts/") + c.button));
    EXPECT_FALSE(Find("MatchPanel")->activeSelf());
    EXPECT_TRUE(Find("MainCanvas")->activeSelf());
    // The page number changes with the click itself, while the strip's position is only checked
    // once the slide has had time to end.
    EXPECT_EQ(DataManager::Instance->numPartOpening, c.page);
    Seconds(1);  // the page slide
    EXPECT_FLOAT_EQ(GameUIManager::Instance->bottom->transform().localPosition().x, c.bottomX);
  }
}

}  // namespace
