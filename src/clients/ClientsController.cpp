#include "clients/ClientsController.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "clients/GamePlayUIController.h"
#include "gym/DataManager.h"
#include "data/RemoteDataController.h"
#include "gym/GameUIManager.h"
#include "platform/Engine.h"
#include "platform/FieldVisitor.h"
#include "platform/GameObject.h"
#include "platform/Prefs.h"

namespace {

constexpr int kMatchesPerTournament = 5;
constexpr int kGameSceneIndex = 1;

}  // namespace

void ClientsController::OnDestroy() {
  instanceSlot.Release();
}

void ClientsController::Start() {
  instanceSlot.Register(this);
  lastUnlockedClient = kg::Prefs::GetInt("lastUnlockedClient", 0);
  currentClientID = kg::Prefs::GetInt("lastClientID", 0);
  lastChosenClient = currentClientID;
  currentMatch = std::clamp(kg::Prefs::GetInt("lastUnlockedMatch", 0), 0,
                            kMatchesPerTournament * currentClientID + kMatchesPerTournament - 1);

  // The tables are checked for length when they are parsed; what can still point past them is
  // a stored client number no table row was made for (an edited or foreign save).
  RemoteDataController* tables = RemoteDataController::instance;
  if (!tables)
    throw std::logic_error(
        "ClientsController: the balance tables are not loaded; RemoteDataController must first "
        "run before the roster (it runs at -200)");
  if (currentMatch < 0 || static_cast<size_t>(currentMatch) >= tables->tournamentData.size())
    throw std::out_of_range("ClientsController: stored \"lastClientID\" " +
                            std::to_string(currentClientID) + " asks for match " +
                            std::to_string(currentMatch) + ", but the tournament table has " +
                            std::to_string(tables->tournamentData.size()) +
                            " rows; the save names a client the tables do not have");
  currentOpponentLevel = tables->tournamentData[static_cast<size_t>(currentMatch)].opponentLevel;
  if (currentOpponentLevel < 1 ||
      static_cast<size_t>(currentOpponentLevel) > tables->opponentFightData.size())
    throw std::out_of_range("ClientsController: tournament table row " +
                            std::to_string(currentMatch) + " names opponent level " +
                            std::to_string(currentOpponentLevel) + ", but the opponent table has " +
                            std::to_string(tables->opponentFightData.size()) + " rows (levels 1.." +
                            std::to_string(tables->opponentFightData.size()) + ")");
  const DataOpponentFight& o =
      tables->opponentFightData[static_cast<size_t>(currentOpponentLevel - 1)];
  currentRequirement.armMaxLevel = o.lockLevelArm + 1;
  currentRequirement.legMaxLevel = o.lockLevelLeg + 1;
  currentRequirement.bodyMaxLevel = o.lockLevelBody + 1;

  // The intro screen for a new player, else the slide-in until the first new client.
  checkIfFirstTimePlaying();
}

void ClientsController::OnClientWin() {
  const int won = kg::Prefs::GetInt("lastUnlockedMatch", 0);
  if ((won + 1) % kMatchesPerTournament == 0) SetNextClient();
  kg::Prefs::SetInt("lastUnlockedMatch", won + 1);
}

void ClientsController::SetNextClient() {
  if (kg::Prefs::GetInt("FirstNewClientTutorial", 0) == 0)
    kg::Prefs::SetInt("FirstNewClientTutorial", 1);
  kg::Prefs::SetInt("notificationAlert" + std::to_string(currentClientID + 1), 1);
  kg::Prefs::SetInt("lastUnlockedClient", kg::Prefs::GetInt("lastUnlockedClient", 0) + 1);
  kg::Prefs::SetInt("newCustomerBoard", 1);
}

bool ClientsController::CheckIfWinTournament() const {
  return kg::Prefs::GetInt("lastUnlockedMatch", 0) % kMatchesPerTournament == 0;
}

bool ClientsController::checkIfUnlockedCurrentClient() const {
  return currentClientID >= kg::Prefs::GetInt("lastUnlockedClient", 0);
}

void ClientsController::checkIfFirstTimePlaying() {
  if (kg::Prefs::GetInt("justNew", 0) == 0)
    showIntroScreen();
  else if (kg::Prefs::GetInt("newCustomerBoard", 0) != 1)
    StartUIAnim();
}

void ClientsController::showIntroScreen() {
  if (introScreen) introScreen->SetActive(true);
}

void ClientsController::hideIntroScreen() {
  kg::Prefs::SetInt("justNew", 1);
  if (introScreen) introScreen->SetActive(false);
  StartUIAnim();
}

void ClientsController::StartUIAnim() {
  if (clientNameBtn) clientNameBtn->nameMove();
  if (btnInfo) btnInfo->nameMove();
  if (GameUIManager::Instance) GameUIManager::Instance->startShowingAnim();
}

void ClientsController::ReloadScene() {
  if (DataManager::Instance) DataManager::Instance->SaveData();
  kg::Engine::Current().LoadScene(kGameSceneIndex);
}

void ClientsController::Inspect(kg::FieldVisitor& v) {
  v.Field("currentClientID", currentClientID);
  v.Field("introScreen", introScreen);
  v.BeginRecord("currentRequirement");
  currentRequirement.Inspect(v);
  v.EndRecord();
  v.Field("clientNameBtn", clientNameBtn);
  v.Field("btnInfo", btnInfo);
  v.Field("lastChosenClient", lastChosenClient);
  v.Field("currentMatch", currentMatch);
  v.Field("currentOpponentLevel", currentOpponentLevel);
  v.Field("lastUnlockedClient", lastUnlockedClient);
}
