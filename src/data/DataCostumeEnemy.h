#pragma once

#include <string_view>
#include <vector>

#include "data/BaseVO.h"
#include "data/CostumeEnemyData.h"

// Reads the opponent costume table.
class DataCostumeEnemy : public BaseVO {
 public:
  static constexpr std::string_view tableName = "opponent costume table";

  // One record per row, members read by name; also leaves the rows in `data`.
  std::vector<CostumeEnemyData> GetArrDataCostumeEnemy(std::string_view dataJson);

 protected:
  std::string_view TableName() const override { return tableName; }
};
