/*
 * Reads the reward table's JSON text into one DataReward per row, both members as whole numbers.
 */
#include "data/RewardVO.h"

#include "data/KeyConfig.h"

std::vector<DataReward> RewardVO::GetArrRewards(std::string_view dataJson) {
  return BuildRecords<DataReward>(dataJson, [](const kg::JsonNode& row, DataReward& r) {
    r.rewardMPS = row[KeyConfig::rewardMPS].AsInt();
    r.rewardCD = row[KeyConfig::rewardCD].AsInt();
  });
}
