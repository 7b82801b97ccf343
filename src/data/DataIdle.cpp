/*
 * Ties each member of an idle table row to its KeyConfig name, for a visitor to pass over.
 */
#include "data/DataIdle.h"

#include "data/KeyConfig.h"
#include "platform/base/FieldVisitor.h"

void DataIdle::Inspect(kg::FieldVisitor& v) {
  v.Field(KeyConfig::level, level);
  v.Field(KeyConfig::weightCostArm, weightCostArm);
  v.Field(KeyConfig::weightCostLeg, weightCostLeg);
  v.Field(KeyConfig::weightCostBody, weightCostBody);
  v.Field(KeyConfig::incomeArm, incomeArm);
  v.Field(KeyConfig::incomeLeg, incomeLeg);
  v.Field(KeyConfig::incomeBody, incomeBody);
  v.Field(KeyConfig::speedCostArm, speedCostArm);
  v.Field(KeyConfig::speedCostLeg, speedCostLeg);
  v.Field(KeyConfig::speedCostBody, speedCostBody);
  // Speed has one value per row although its cost is split into arm, leg and body, whereas income
  // is split the same way as the costs.
  v.Field(KeyConfig::speed, speed);
  v.Field(KeyConfig::exerciseCostArm, exerciseCostArm);
  v.Field(KeyConfig::exerciseCostLeg, exerciseCostLeg);
  v.Field(KeyConfig::exerciseCostBody, exerciseCostBody);
  v.Field(KeyConfig::multiply, multiply);
}
