#pragma once

#include <string_view>
#include <vector>

#include "data/BaseVO.h"
#include "data/DataOpponentFight.h"

// Reads the opponent table.
class OpponentFightVO : public BaseVO {
 public:
  static constexpr std::string_view tableName = "opponent table";

  // One record per row, members read by name; also leaves the rows in `data`.
  std::vector<DataOpponentFight> GetArrOpponentFight(std::string_view dataJson);

 protected:
  std::string_view TableName() const override { return tableName; }
};
