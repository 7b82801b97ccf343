/*
 * Offers a reward row's two fields to a visitor, amount first.
 */
#include "data/DataReward.h"

#include "data/KeyConfig.h"
#include "platform/base/FieldVisitor.h"

void DataReward::Inspect(kg::FieldVisitor& v) {
  v.Field(KeyConfig::rewardMPS, rewardMPS);
  v.Field(KeyConfig::rewardCD, rewardCD);
}
