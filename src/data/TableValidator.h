#pragma once

#include <vector>

#include "data/CostumeCharData.h"
#include "data/CostumeEnemyData.h"
#include "data/DataIdle.h"
#include "data/DataOpponentFight.h"
#include "data/DataPlayerFight.h"
#include "data/DataReward.h"
#include "data/DataTournament.h"

// The game indexes the balance records without range checks (levels, match numbers, opponent
// levels), so tables that are too short or hold unusable values are refused here, once, when
// they are parsed, instead of failing at some later purchase or match.
class TableValidator {
 public:
  // Throws kg::TableError listing every problem, one a line: the table, the row or the rows
  // needed and present, and the likely fix. The number of clients is the reward table's length
  // (one reward row per client); the tournament table needs 5 matches for each.
  // The costume tables are not read by any step of the game and are not checked.
  static void Validate(const std::vector<DataIdle>& idleData,
                       const std::vector<DataPlayerFight>& playerFightData,
                       const std::vector<DataOpponentFight>& opponentFightData,
                       const std::vector<CostumeCharData>& costumCharData,
                       const std::vector<CostumeEnemyData>& costumeEnemyData,
                       const std::vector<DataTournament>& tournamentData,
                       const std::vector<DataReward>& rewardData);
};
