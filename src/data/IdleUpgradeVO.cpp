/*
 * Reads the idle table's JSON text into DataIdle records through BuildRecords, with the lambda
 * supplying the mapping from members to fields.
 */
#include "data/IdleUpgradeVO.h"

#include "data/KeyConfig.h"

std::vector<DataIdle> IdleUpgradeVO::GetArrDataIdle(std::string_view dataJson) {
  return BuildRecords<DataIdle>(dataJson, [](const kg::JsonNode& row, DataIdle& r) {
    // Rows are picked by position, not by this value: level 4 is row 3.
    r.level = row[KeyConfig::level].AsInt();
    r.weightCostArm = row[KeyConfig::weightCostArm].AsInt();
    r.weightCostLeg = row[KeyConfig::weightCostLeg].AsInt();
    r.weightCostBody = row[KeyConfig::weightCostBody].AsInt();
    r.incomeArm = row[KeyConfig::incomeArm].AsInt();
    r.incomeLeg = row[KeyConfig::incomeLeg].AsInt();
    r.incomeBody = row[KeyConfig::incomeBody].AsInt();
    r.speedCostArm = row[KeyConfig::speedCostArm].AsInt();
    r.speedCostLeg = row[KeyConfig::speedCostLeg].AsInt();
    r.speedCostBody = row[KeyConfig::speedCostBody].AsInt();
    // speed and multiply may hold fractions, so they go through AsFloat; a whole-number member
    // written like 3.0 reads 0.
    r.speed = row[KeyConfig::speed].AsFloat();
    r.exerciseCostArm = row[KeyConfig::exerciseCostArm].AsInt();
    r.exerciseCostLeg = row[KeyConfig::exerciseCostLeg].AsInt();
    r.exerciseCostBody = row[KeyConfig::exerciseCostBody].AsInt();
    r.multiply = row[KeyConfig::multiply].AsFloat();
  });
}
