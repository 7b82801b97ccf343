/*
 * Turns the stored progress into the match this scene will play, and moves that progress on after
 * a win. Start reads the settings store, bounds the values by the balance tables and derives the
 * match, the opponent level and the requirement, then begins the intro or the slide-in. A win is
 * written to the store alone, so the fields still describe the match just played until a roster
 * starts again in the reloaded scene.
 */
#include "clients/ClientsController.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "clients/GamePlayUIController.h"
#include "data/RemoteDataController.h"
#include "frame/AudioManager.h"
#include "frame/SaveKeys.h"
#include "gym/DataManager.h"
#include "gym/GameUIManager.h"
#include "platform/base/FieldVisitor.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace {

// Tournament rows per client; a remainder makes no client, so 23 rows give clients 0 to 3.
// MatchUIController.cpp holds its own copy, which has to stay equal.
constexpr int kMatchesPerTournament = 5;
constexpr int kGameSceneIndex = 1;

}  // namespace

void ClientsController::OnDestroy() {
  instanceSlot.Release();
  choiceSlot.Release();
}

void ClientsController::Start() {
  instanceSlot.Register(this);
  choiceSlot.Register(this);
  RemoteDataController* tables = RemoteDataController::instance;
  if (!tables)
    throw std::logic_error(
        "ClientsController: the balance tables are not loaded; RemoteDataController must first "
        "run before the roster (it runs at -200)");
  // A stored client the tables have no tournament for (an edited or foreign save) is replaced
  // by the first client, with a log line, instead of stopping every start.
  const int clients = static_cast<int>(tables->tournamentData.size()) / kMatchesPerTournament;
  lastUnlockedClient = SaveKeys::Read(SaveKeys::lastUnlockedClient);
  currentClientID = SaveKeys::Read(SaveKeys::lastClientID.Within(0, clients - 1));
  lastChosenClient = currentClientID;
  // The won count doubles as the number of the next match, capped at this client's last one: for
  // client 1, 7 wins give match 7, but 12 wins give 9.
  currentMatch = std::clamp(SaveKeys::Read(SaveKeys::lastUnlockedMatch), 0,
                            kMatchesPerTournament * currentClientID + kMatchesPerTournament - 1);

  // The tables are checked for length when they are parsed, so this holds unless the
  // tournament table is shorter than one tournament.
  if (currentMatch < 0 || static_cast<size_t>(currentMatch) >= tables->tournamentData.size())
    throw std::out_of_range("ClientsController: stored \"lastClientID\" " +
                            std::to_string(currentClientID) + " asks for match " +
                            std::to_string(currentMatch) + ", but the tournament table has " +
                            std::to_string(tables->tournamentData.size()) +
                            " rows; the save names a client the tables do not have");
  currentOpponentLevel = tables->tournamentData[static_cast<size_t>(currentMatch)].opponentLevel;
  // Levels count from 1 and rows from 0, so level 0 would wrap to a huge index below.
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

// Uses the count from before this win: with 4 stored, 4 + 1 is a multiple of 5, so the next client
// is unlocked and 5 is stored.
void ClientsController::OnClientWin() {
  const int won = SaveKeys::Read(SaveKeys::lastUnlockedMatch);
  if ((won + 1) % kMatchesPerTournament == 0) SetNextClient();
  SaveKeys::Write(SaveKeys::lastUnlockedMatch, won + 1);
}

void ClientsController::SetNextClient() {
  AudioManager::PlayEffect(EffectSound::NewClient);
  if (SaveKeys::Read(SaveKeys::FirstNewClientTutorial) == 0)
    SaveKeys::Write(SaveKeys::FirstNewClientTutorial, 1);
  // The marker follows the client in memory and the unlock follows the stored number; they name
  // the same client while the current one is the newest.
  SaveKeys::Write(SaveKeys::notificationAlert, currentClientID + 1, 1);
  SaveKeys::Write(SaveKeys::lastUnlockedClient, SaveKeys::Read(SaveKeys::lastUnlockedClient) + 1);
  // While this is 1, checkIfFirstTimePlaying leaves the slide-in out.
  SaveKeys::Write(SaveKeys::newCustomerBoard, 1);
}

bool ClientsController::CheckIfWinTournament() const {
  return SaveKeys::Read(SaveKeys::lastUnlockedMatch) % kMatchesPerTournament == 0;
}

// The client comes from memory and the limit from the store, so for client 0 the answer turns
// false once SetNextClient raises the stored 0 to 1.
bool ClientsController::checkIfUnlockedCurrentClient() const {
  return currentClientID >= SaveKeys::Read(SaveKeys::lastUnlockedClient);
}

void ClientsController::checkIfFirstTimePlaying() {
  if (SaveKeys::Read(SaveKeys::justNew) == 0)
    showIntroScreen();
  else if (SaveKeys::Read(SaveKeys::newCustomerBoard) != 1)
    StartUIAnim();
}

void ClientsController::showIntroScreen() {
  if (introScreen) introScreen->SetActive(true);
}

// The start that shows the intro skips the slide-in, so it begins here; the stored 1 keeps the
// intro away at later starts.
void ClientsController::hideIntroScreen() {
  SaveKeys::Write(SaveKeys::justNew, 1);
  if (introScreen) introScreen->SetActive(false);
  StartUIAnim();
}

void ClientsController::StartUIAnim() {
  if (clientNameBtn) clientNameBtn->nameMove();
  if (btnInfo) btnInfo->nameMove();
  if (GameUIManager::Instance) GameUIManager::Instance->startShowingAnim();
}

// The save comes before the load request, so DataManager writes its data before the scene is
// replaced.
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
