/*
 * Passes the fields of one opponent row to a visitor, each paired with its KeyConfig name, in the
 * order the struct declares them.
 */
#include "data/DataOpponentFight.h"

#include "data/KeyConfig.h"
#include "platform/base/FieldVisitor.h"

void DataOpponentFight::Inspect(kg::FieldVisitor& v) {
  v.Field(KeyConfig::damageMin, damageMin);
  v.Field(KeyConfig::damageMax, damageMax);
  v.Field(KeyConfig::attackCD, attackCD);
  v.Field(KeyConfig::healthPoint, healthPoint);
  v.Field(KeyConfig::lockLevelArm, lockLevelArm);
  v.Field(KeyConfig::lockLevelLeg, lockLevelLeg);
  v.Field(KeyConfig::lockLevelBody, lockLevelBody);
}
