/*
 * Builds the client costume records, one per row, through the shared BuildRecords.
 */
#include "data/DataCostumeChar.h"

#include "data/KeyConfig.h"

std::vector<CostumeCharData> DataCostumeChar::GetArrDataCostumeChar(std::string_view dataJson) {
  // Skipped when the text equals the last one built, so the lambda must do nothing but fill r.
  return BuildRecords<CostumeCharData>(dataJson, [](const kg::JsonNode& row, CostumeCharData& r) {
    r.idPlayer = row[KeyConfig::idPlayer].AsInt();
    r.hair = row[KeyConfig::hair].AsInt();
    r.beard = row[KeyConfig::beard].AsInt();
    r.clothes = row[KeyConfig::clothes].AsInt();
    r.hairColor = row[KeyConfig::hairColor].AsInt();
    r.headBand = row[KeyConfig::headBand].AsInt();
    r.eyes = row[KeyConfig::eyes].AsInt();
    r.gloves = row[KeyConfig::gloves].AsInt();
  });
}
