#pragma once

#include <string_view>
#include <vector>

#include "data/BaseVO.h"
#include "data/DataIdle.h"

// Reads the idle table.
class IdleUpgradeVO : public BaseVO {
 public:
  static constexpr std::string_view tableName = "idle table";

  // One record per row, members read by name; also leaves the rows in `data`.
  std::vector<DataIdle> GetArrDataIdle(std::string_view dataJson);

 protected:
  std::string_view TableName() const override { return tableName; }
};
