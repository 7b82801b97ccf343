/*
 * Defines the shared table readers and controls their lifetime. They start out null, LoadData
 * creates them all, and the reset hook registered below empties them again, so code may use them
 * only between those two points.
 */
#include "data/DataController.h"

#include "platform/run/Runtime.h"

std::unique_ptr<PlayerFightVO> DataController::playerFightVO;
std::unique_ptr<IdleUpgradeVO> DataController::idleUpgradeVO;
std::unique_ptr<OpponentFightVO> DataController::opponentFightVO;
std::unique_ptr<DataCostumeChar> DataController::dataCostumeChar;
std::unique_ptr<DataCostumeEnemy> DataController::dataCostumeEnemy;
std::unique_ptr<TournamentVO> DataController::tournamentVO;
std::unique_ptr<RewardVO> DataController::rewardVO;

namespace {

// A new run starts without readers, as a fresh process does, until its start-up hook makes them.
[[maybe_unused]] const bool kResetRegistered = kg::Runtime::RegisterReset([] {
  // Being static, the readers would otherwise outlive the run, together with the rows and records
  // they keep.
  DataController::playerFightVO.reset();
  DataController::idleUpgradeVO.reset();
  DataController::opponentFightVO.reset();
  DataController::dataCostumeChar.reset();
  DataController::dataCostumeEnemy.reset();
  DataController::tournamentVO.reset();
  DataController::rewardVO.reset();
});

}  // namespace

void DataController::LoadData() {
  // A new reader has no kept records, so its next build parses afresh. Pointers to the old readers
  // become invalid.
  playerFightVO = std::make_unique<PlayerFightVO>();
  idleUpgradeVO = std::make_unique<IdleUpgradeVO>();
  opponentFightVO = std::make_unique<OpponentFightVO>();
  dataCostumeChar = std::make_unique<DataCostumeChar>();
  dataCostumeEnemy = std::make_unique<DataCostumeEnemy>();
  tournamentVO = std::make_unique<TournamentVO>();
  rewardVO = std::make_unique<RewardVO>();
}
