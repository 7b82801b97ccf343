/*
 * Turns the component's table texts into records when the scene first runs: the readers kept by
 * DataController parse them, the scene's RemoteDataController stores the results, and
 * TableValidator judges them together. The readers must exist and the holder must be in the scene
 * before Start runs. DefaultText stands apart from that path and only copies out a built-in text.
 */
#include "data/RemoteFirebase.h"

#include <stdexcept>

#include "data/DataController.h"
#include "data/RemoteDataController.h"
#include "data/TableError.h"
#include "data/TableValidator.h"
#include "platform/base/FieldVisitor.h"
#include "platform/input/Input.h"

namespace kg::embedded {
std::string_view Table(std::string_view name);
}

std::string RemoteFirebase::DefaultText(std::string_view table) {
  const std::string_view text = kg::embedded::Table(table);
  // An empty view means the name is unknown, so a misspelt table fails here by name and not later
  // as unreadable JSON.
  if (text.empty())
    throw kg::TableError("no balance table named \"" + std::string(table) +
                         "\" is built in; expected assets/tables/" + std::string(table) + ".json");
  return std::string(text);
}

void RemoteFirebase::Start() {
  kg::Input::SetMultiTouchEnabled(false);

  // This one test answers for the other readers used below, so LoadData must create them together.
  if (!DataController::idleUpgradeVO)
    throw std::logic_error(
        "RemoteFirebase: the table readers do not exist; DataController::LoadData() must run "
        "at start-up, before the game scene loads");
  // Instance() searches the scene, so this works whether or not the controller has run yet.
  RemoteDataController* const holder = SingletonComponent<RemoteDataController>::Instance();
  if (!holder)
    throw std::logic_error(
        "RemoteFirebase: no active RemoteDataController in the scene to hold the balance "
        "tables; the game scene needs one");

  holder->idleData = DataController::idleUpgradeVO->GetArrDataIdle(idle);
  holder->opponentFightData = DataController::opponentFightVO->GetArrOpponentFight(opponent);
  holder->playerFightData = DataController::playerFightVO->GetArrPlayerFight(player);
  holder->costumCharData = DataController::dataCostumeChar->GetArrDataCostumeChar(dataCostumeChar);
  holder->costumeEnemyData =
      DataController::dataCostumeEnemy->GetArrDataCostumeEnemy(dataCostumeEnemy);
  holder->rewardData = DataController::rewardVO->GetArrRewards(dataReward);
  holder->tournamentData = DataController::tournamentVO->GetArrTournament(dataTournament);

  // Validation waits until all seven tables are stored because some rules span two of them: an
  // opponent's lock level, for example, decides how many idle rows are needed. If it throws, the
  // records stay in the holder.
  TableValidator::Validate(holder->idleData, holder->playerFightData, holder->opponentFightData,
                           holder->costumCharData, holder->costumeEnemyData, holder->tournamentData,
                           holder->rewardData);
}

void RemoteFirebase::Inspect(kg::FieldVisitor& v) {
  v.Field("opponent", opponent);
  v.Field("player", player);
  v.Field("idle", idle);
  v.Field("dataCostumeChar", dataCostumeChar);
  v.Field("dataCostumeEnemy", dataCostumeEnemy);
  v.Field("dataTournament", dataTournament);
  v.Field("dataReward", dataReward);
}
