#pragma once

#include <string_view>
#include <vector>

#include "data/BaseVO.h"
#include "data/DataReward.h"

// Reads the reward table.
class RewardVO : public BaseVO {
 public:
  static constexpr std::string_view tableName = "reward table";

  // One record per row, members read by name; also leaves the rows in `data`.
  std::vector<DataReward> GetArrRewards(std::string_view dataJson);

 protected:
  std::string_view TableName() const override { return tableName; }
};
