// [ClientUIController] the client list on the real game scene's champion page: usable buttons
// up to the newest client, new-client markers, the chosen client greyed, choosing a client.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "ClientsSceneFixture.h"
#include "clients/ClientUIController.h"
#include "clients/ClientsController.h"
#include "gym/GameUIManager.h"
#include "platform/scene/GameObject.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Widgets.h"

namespace {

const kg::Color kGrey{0.5f, 0.5f, 0.5f, 1};

// Opens the list through its tab, as a player would, and reads each card's state from its widgets,
// so the tests check what is shown as well as what is stored.
struct ClientUIControllerTest : kg::test::ClientsSceneFixture {
  void SetUp() override {
    ClientsSceneFixture::SetUp();
    SeenIntro();
  }
  // Set preferences before calling this, as the scene reads them when it starts. A failed ASSERT
  // here leaves only this helper, not the calling test.
  void OpenList() {
    Open();
    Click("MainCanvas/LowerTabs/ChampionTab");
    ASSERT_NE(ClientUIController::instance, nullptr);
  }
  kg::GameObject* Card(int client) {
    return Find("MainCanvas/ChampionPanel/ClientScrollView/ButtonHolder/Client" +
                std::to_string(client));
  }
  bool Usable(int client) { return Card(client)->GetComponent<kg::Button>()->interactable; }
  bool Marked(int client) { return Card(client)->FindChild("NotificationAlert")->activeSelf(); }
  kg::Color Colour(int client) { return Card(client)->GetComponent<kg::Image>()->color; }
};

// With client 2 the newest, cards 0 to 2 are usable and 3 to 9 show their lock. No choice is
// stored, so client 0 is the greyed one.
TEST_F(ClientUIControllerTest, ButtonsAreUsableUpToTheNewestClientWhoseMarkerShows) {
  kg::Prefs::SetInt("lastUnlockedClient", 2);
  kg::Prefs::SetInt("notificationAlert2", 1);
  OpenList();
  ASSERT_EQ(ClientUIController::instance->buttonHolder->childCount(), 10u);
  for (int client = 0; client < 10; ++client) {
    SCOPED_TRACE(client);
    EXPECT_EQ(Usable(client), client <= 2);
    EXPECT_EQ(Card(client)->FindChild("Locked")->activeSelf(), client > 2);
    EXPECT_EQ(Marked(client), client == 2);
    EXPECT_EQ(Colour(client) == kGrey, client == 0);  // the chosen client
  }
}

TEST_F(ClientUIControllerTest, ChoosingANewClientSwitchesToItAndClearsItsMarker) {
  // Five wins: client 1 is unlocked and marked.
  Open();
  // The fifth win raises lastUnlockedClient from 0 to 1 and sets notificationAlert1.
  for (int i = 0; i < 5; ++i) ClientsController::instance->OnClientWin();
  OpenList();
  ASSERT_TRUE(Marked(1));
  Click(Card(1));
  Frames(1);  // the reload happens after the click's frame
  EXPECT_EQ(kg::Prefs::GetInt("lastClientID"), 1);
  EXPECT_EQ(kg::Prefs::GetInt("notificationAlert1"), 0);
  EXPECT_EQ(ClientsController::instance->currentClientID, 1);

  // A second opening builds the cards from the stored choice, so the grey must have moved from
  // client 0 to 1.
  OpenList();
  EXPECT_FALSE(Marked(1));
  EXPECT_EQ(Colour(1), kGrey);
  EXPECT_NE(Colour(0), kGrey);
}

TEST_F(ClientUIControllerTest, ALockedClientsButtonDoesNothing) {
  OpenList();
  // A fresh profile has only client 0 unlocked.
  ASSERT_FALSE(Usable(2));
  Click(Card(2));
  Frames(1);
  EXPECT_EQ(kg::Prefs::GetInt("lastClientID"), 0);
  EXPECT_EQ(ClientsController::instance->currentClientID, 0);
}

TEST_F(ClientUIControllerTest, GreyingAClientThatHasNoButtonIsRefusedByName) {
  OpenList();
  // The nearest ids outside the ten cards, one on each side of 0 to 9.
  for (int id : {-1, 10}) {
    try {
      ClientUIController::instance->setChosenName(id);
      // Reached only when nothing was thrown.
      ADD_FAILURE() << id << " was accepted";
    } catch (const std::out_of_range& e) {
      EXPECT_NE(std::string(e.what()).find(std::to_string(id)), std::string::npos) << e.what();
    }
  }
}

}  // namespace
