/*
 * Ties each member of a client costume row to its KeyConfig name, so a single visitor can pass
 * over the whole row.
 */
#include "data/CostumeCharData.h"

#include "data/KeyConfig.h"
#include "platform/base/FieldVisitor.h"

void CostumeCharData::Inspect(kg::FieldVisitor& v) {
  v.Field(KeyConfig::idPlayer, idPlayer);
  v.Field(KeyConfig::hair, hair);
  v.Field(KeyConfig::beard, beard);
  v.Field(KeyConfig::clothes, clothes);
  v.Field(KeyConfig::hairColor, hairColor);
  v.Field(KeyConfig::headBand, headBand);
  v.Field(KeyConfig::eyes, eyes);
  v.Field(KeyConfig::gloves, gloves);
}
