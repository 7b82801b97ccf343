/*
 * Pairs the fields of one player-fight row with their KeyConfig names and offers them to a visitor
 * in the struct's declared order.
 */
#include "data/DataPlayerFight.h"

#include "data/KeyConfig.h"
#include "platform/base/FieldVisitor.h"

void DataPlayerFight::Inspect(kg::FieldVisitor& v) {
  v.Field(KeyConfig::punchDamage, punchDamage);
  v.Field(KeyConfig::punchCD, punchCD);
  v.Field(KeyConfig::damage, damage);
  v.Field(KeyConfig::kickDamage, kickDamage);
  v.Field(KeyConfig::kickCD, kickCD);
  v.Field(KeyConfig::attackCD, attackCD);
  v.Field(KeyConfig::healthPoint, healthPoint);
}
