/*
 * Reads the opponent table's JSON text into one DataOpponentFight per row, which TableValidator
 * later checks against the tournament and idle tables.
 */
#include "data/OpponentFightVO.h"

#include "data/KeyConfig.h"

std::vector<DataOpponentFight> OpponentFightVO::GetArrOpponentFight(std::string_view dataJson) {
  return BuildRecords<DataOpponentFight>(dataJson,
                                         [](const kg::JsonNode& row, DataOpponentFight& r) {
                                           // The two damage bounds are copied as written;
                                           // TableValidator compares them later.
                                           r.damageMin = row[KeyConfig::damageMin].AsFloat();
                                           r.damageMax = row[KeyConfig::damageMax].AsFloat();
                                           r.attackCD = row[KeyConfig::attackCD].AsFloat();
                                           r.healthPoint = row[KeyConfig::healthPoint].AsFloat();
                                           // A lock level of 4 asks for level 5, as the stored
                                           // number is one lower than the level.
                                           r.lockLevelArm = row[KeyConfig::lockLevelArm].AsInt();
                                           r.lockLevelLeg = row[KeyConfig::lockLevelLeg].AsInt();
                                           r.lockLevelBody = row[KeyConfig::lockLevelBody].AsInt();
                                         });
}
