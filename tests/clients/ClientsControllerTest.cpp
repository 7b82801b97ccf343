// [ClientsController] the roster on the real game scene: the start snapshot of the stored
// progress, every fifth win unlocking the next client, the tournament test, the intro screen
// and the slide-in.
#include <gtest/gtest.h>

#include <string>

#include "ClientsSceneFixture.h"
#include "clients/ClientsController.h"
#include "clients/GamePlayUIController.h"
#include "clients/MatchUIController.h"
#include "gym/DataManager.h"
#include "platform/base/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/store/Prefs.h"

namespace {

struct ClientsControllerTest : kg::test::ClientsSceneFixture {
  ClientsController& Roster() { return *ClientsController::instance; }
};

TEST_F(ClientsControllerTest, StartTakesTheMatchItsOpponentAndTheRequirementFromTheStore) {
  const struct {
    int client, won;
    int match, opponentLevel;
    ClientRequirement requirement;  // lock levels of that opponent row + 1
  } cases[] = {
      {0, 0, 0, 1, {1, 1, 1}},  // a fresh profile
      {0, 3, 3, 4, {5, 5, 4}},
      {0, 5, 4, 5, {6, 6, 6}},  // an earlier client replays its last match
      {1, 5, 5, 6, {7, 7, 7}},  // the newest client plays the next match
      {1, 12, 9, 10, {12, 12, 11}},
      {2, 11, 11, 12, {14, 14, 13}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("client " + std::to_string(c.client) + ", won " + std::to_string(c.won));
    FreshSave();
    SeenIntro();
    kg::Prefs::SetInt("lastClientID", c.client);
    kg::Prefs::SetInt("lastUnlockedMatch", c.won);
    Open();
    ASSERT_NE(ClientsController::instance, nullptr);
    EXPECT_EQ(Roster().currentClientID, c.client);
    EXPECT_EQ(Roster().currentMatch, c.match);
    EXPECT_EQ(Roster().GetOpponentLevel(), c.opponentLevel);
    EXPECT_EQ(Roster().returnCurrentClientRequirement(), c.requirement);
  }
}

TEST_F(ClientsControllerTest, EveryFifthWinUnlocksTheNextClientOnce) {
  SeenIntro();
  Open();
  for (int win = 1; win <= 10; ++win) {
    SCOPED_TRACE("win " + std::to_string(win));
    Roster().OnClientWin();
    EXPECT_EQ(kg::Prefs::GetInt("lastUnlockedMatch"), win);
    EXPECT_EQ(kg::Prefs::GetInt("lastUnlockedClient"), win / 5);
    EXPECT_EQ(Roster().CheckIfWinTournament(), win % 5 == 0);
    // The alert is raised for the client after the trained one, which is still client 0.
    EXPECT_EQ(kg::Prefs::GetInt("notificationAlert1"), win >= 5 ? 1 : 0);
    EXPECT_EQ(kg::Prefs::GetInt("newCustomerBoard"), win >= 5 ? 1 : 0);
    EXPECT_EQ(kg::Prefs::GetInt("FirstNewClientTutorial"), win >= 5 ? 1 : 0);
  }
  // The snapshot keeps its start values until the next start.
  EXPECT_EQ(Roster().currentMatch, 0);
  EXPECT_EQ(Roster().currentClientID, 0);
}

TEST_F(ClientsControllerTest, TheTournamentTestIsTrueOnlyAtMultiplesOfFive) {
  SeenIntro();
  Open();
  for (int won : {0, 1, 4, 5, 6, 9, 10, 11}) {
    kg::Prefs::SetInt("lastUnlockedMatch", won);
    EXPECT_EQ(Roster().CheckIfWinTournament(), won % 5 == 0) << won;
  }
}

TEST_F(ClientsControllerTest, FiveWinsThenChoosingTheNewClientMovesToItsFirstMatch) {
  SeenIntro();
  Open();
  for (int i = 0; i < 5; ++i) Roster().OnClientWin();
  Roster().ReloadScene();
  Frames(2);
  // Client 0 replays its last match and may not fight.
  EXPECT_EQ(Roster().currentMatch, 4);
  EXPECT_FALSE(Roster().checkIfUnlockedCurrentClient());

  DataManager::Instance->changeClient(1);
  EXPECT_EQ(Roster().currentClientID, 1);  // the running roster takes it before the reload
  Frames(2);
  EXPECT_EQ(Roster().currentClientID, 1);
  EXPECT_EQ(Roster().currentMatch, 5);
  EXPECT_EQ(Roster().GetOpponentLevel(), 6);
  EXPECT_TRUE(Roster().checkIfUnlockedCurrentClient());
  EXPECT_EQ(kg::Prefs::GetInt("notificationAlert1"), 0);
}

TEST_F(ClientsControllerTest, TheIntroShowsUntilClosedAndTheSlideInRunsUntilTheFirstNewClient) {
  const struct {
    int justNew, newCustomerBoard;
    bool intro, slides;
  } cases[] = {{0, 0, true, false}, {0, 1, true, false}, {1, 0, false, true}, {1, 1, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE("justNew " + std::to_string(c.justNew) + ", newCustomerBoard " +
                 std::to_string(c.newCustomerBoard));
    FreshSave();
    kg::Prefs::SetInt("justNew", c.justNew);
    kg::Prefs::SetInt("newCustomerBoard", c.newCustomerBoard);
    Open();
    EXPECT_EQ(Roster().introScreen->activeSelf(), c.intro);
    const float x0 = Roster().clientNameBtn->transform()->localPosition().x;
    const float i0 = Roster().btnInfo->transform()->localPosition().x;
    Seconds(3);  // 1 s (and 1.15 s) of wait, 0.5 s of slide
    EXPECT_FLOAT_EQ(Roster().clientNameBtn->transform()->localPosition().x,
                    c.slides ? x0 - 210 : x0);
    EXPECT_FLOAT_EQ(Roster().btnInfo->transform()->localPosition().x, c.slides ? i0 - 210 : i0);
  }
}

TEST_F(ClientsControllerTest, ANewPlayerTapsPastTheIntroScreenAndItStaysClosed) {
  kg::Prefs::DeleteKey("justNew");  // the fixture's player has seen the intro
  Open();
  ASSERT_TRUE(Roster().introScreen->activeSelf());
  const float x0 = Roster().clientNameBtn->transform()->localPosition().x;
  // The intro's last tap closes it through the roster.
  Roster().hideIntroScreen();
  EXPECT_FALSE(Roster().introScreen->activeSelf());
  EXPECT_EQ(kg::Prefs::GetInt("justNew"), 1);
  Seconds(3);
  EXPECT_FLOAT_EQ(Roster().clientNameBtn->transform()->localPosition().x, x0 - 210);

  Roster().ReloadScene();
  Frames(2);
  EXPECT_FALSE(Roster().introScreen->activeSelf());
}

// A save naming a client the tables lack (edited, or written by other tables) used to stop every
// start; the roster now starts on the first client and says what it replaced.
TEST_F(ClientsControllerTest, AStoredClientTheTablesDoNotHaveStartsOnTheFirstClientWithALogLine) {
  for (const int stored : {10, -1, -3, 2147483647}) {
    SCOPED_TRACE(stored);
    SeenIntro();
    kg::Prefs::SetInt("lastClientID", stored);  // the tables hold clients 0 to 9
    kg::Prefs::SetInt("lastUnlockedMatch", 52);
    Open();
    EXPECT_EQ(Roster().currentClientID, 0);
    EXPECT_EQ(Roster().currentMatch, 4);  // the first tournament's last match
    bool logged = false;
    for (const auto& line : kg::Log::Lines())
      logged |= line.find("\"lastClientID\" " + std::to_string(stored) + " is outside 0..9") !=
                std::string::npos;
    EXPECT_TRUE(logged);
  }
}

}  // namespace
