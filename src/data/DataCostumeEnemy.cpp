/*
 * Turns the opponent costume table's JSON text into one CostumeEnemyData per row, looking members
 * up by name.
 */
#include "data/DataCostumeEnemy.h"

#include "data/KeyConfig.h"

std::vector<CostumeEnemyData> DataCostumeEnemy::GetArrDataCostumeEnemy(std::string_view dataJson) {
  // The lambda copies one row into one record, so member order in the text does not matter.
  return BuildRecords<CostumeEnemyData>(dataJson, [](const kg::JsonNode& row, CostumeEnemyData& r) {
    r.idEnemy = row[KeyConfig::idEnemy].AsInt();
    r.hair = row[KeyConfig::hair].AsInt();
    r.beard = row[KeyConfig::beard].AsInt();
    r.clothes = row[KeyConfig::clothes].AsInt();
    r.hairColor = row[KeyConfig::hairColor].AsInt();
    r.headBand = row[KeyConfig::headBand].AsInt();
    r.eyes = row[KeyConfig::eyes].AsInt();
    r.gloves = row[KeyConfig::gloves].AsInt();
    r.skin = row[KeyConfig::skin].AsInt();
  });
}
