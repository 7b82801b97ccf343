#pragma once

#include <string_view>
#include <vector>

#include "data/BaseVO.h"
#include "data/DataTournament.h"

// Reads the tournament table.
class TournamentVO : public BaseVO {
 public:
  static constexpr std::string_view tableName = "tournament table";

  // One record per row, members read by name; also leaves the rows in `data`.
  std::vector<DataTournament> GetArrTournament(std::string_view dataJson);

 protected:
  std::string_view TableName() const override { return tableName; }
};
