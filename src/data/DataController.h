#pragma once

#include <memory>

#include "data/DataCostumeChar.h"
#include "data/DataCostumeEnemy.h"
#include "data/IdleUpgradeVO.h"
#include "data/OpponentFightVO.h"
#include "data/PlayerFightVO.h"
#include "data/RewardVO.h"
#include "data/TournamentVO.h"

// Holds the seven table readers for the whole process. Null until LoadData() has run (the
// start-up hook calls it before the first scene); reused by every load of the game scene.
class DataController {
 public:
  static std::unique_ptr<PlayerFightVO> playerFightVO;
  static std::unique_ptr<IdleUpgradeVO> idleUpgradeVO;
  static std::unique_ptr<OpponentFightVO> opponentFightVO;
  static std::unique_ptr<DataCostumeChar> dataCostumeChar;
  static std::unique_ptr<DataCostumeEnemy> dataCostumeEnemy;
  static std::unique_ptr<TournamentVO> tournamentVO;
  static std::unique_ptr<RewardVO> rewardVO;

  // Creates the readers (replacing any earlier ones); parses nothing.
  static void LoadData();
};
