#pragma once

#include <string_view>
#include <vector>

#include "data/BaseVO.h"
#include "data/CostumeCharData.h"

// Reads the client costume table.
class DataCostumeChar : public BaseVO {
 public:
  static constexpr std::string_view tableName = "client costume table";

  // One record per row, members read by name; also leaves the rows in `data`.
  std::vector<CostumeCharData> GetArrDataCostumeChar(std::string_view dataJson);

 protected:
  std::string_view TableName() const override { return tableName; }
};
