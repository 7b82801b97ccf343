/*
 * Ties each member of an opponent costume row to its KeyConfig name; unlike the client row, it has
 * a skin as well.
 */
#include "data/CostumeEnemyData.h"

#include "data/KeyConfig.h"
#include "platform/base/FieldVisitor.h"

void CostumeEnemyData::Inspect(kg::FieldVisitor& v) {
  v.Field(KeyConfig::idEnemy, idEnemy);
  v.Field(KeyConfig::hair, hair);
  v.Field(KeyConfig::beard, beard);
  v.Field(KeyConfig::clothes, clothes);
  v.Field(KeyConfig::hairColor, hairColor);
  v.Field(KeyConfig::headBand, headBand);
  v.Field(KeyConfig::eyes, eyes);
  v.Field(KeyConfig::gloves, gloves);
  v.Field(KeyConfig::skin, skin);
}
