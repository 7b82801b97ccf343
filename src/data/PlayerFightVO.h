#pragma once

#include <string_view>
#include <vector>

#include "data/BaseVO.h"
#include "data/DataPlayerFight.h"

// Reads the player-fight table.
class PlayerFightVO : public BaseVO {
 public:
  static constexpr std::string_view tableName = "player-fight table";

  // One record per row, members read by name; also leaves the rows in `data`.
  std::vector<DataPlayerFight> GetArrPlayerFight(std::string_view dataJson);

 protected:
  std::string_view TableName() const override { return tableName; }
};
