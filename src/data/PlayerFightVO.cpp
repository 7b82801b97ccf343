/*
 * Reads the player-fight table's JSON text into one DataPlayerFight per row.
 */
#include "data/PlayerFightVO.h"

#include "data/KeyConfig.h"

std::vector<DataPlayerFight> PlayerFightVO::GetArrPlayerFight(std::string_view dataJson) {
  return BuildRecords<DataPlayerFight>(dataJson, [](const kg::JsonNode& row, DataPlayerFight& r) {
    // All seven are floats, so fractions survive; an absent member reads 0, which TableValidator
    // rejects only in the fields it checks.
    r.punchDamage = row[KeyConfig::punchDamage].AsFloat();
    r.punchCD = row[KeyConfig::punchCD].AsFloat();
    r.damage = row[KeyConfig::damage].AsFloat();
    r.kickDamage = row[KeyConfig::kickDamage].AsFloat();
    r.kickCD = row[KeyConfig::kickCD].AsFloat();
    r.attackCD = row[KeyConfig::attackCD].AsFloat();
    r.healthPoint = row[KeyConfig::healthPoint].AsFloat();
  });
}
