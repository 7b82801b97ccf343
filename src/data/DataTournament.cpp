/*
 * Gives a visitor the fields of one match row under their KeyConfig names, in declared order.
 */
#include "data/DataTournament.h"

#include "data/KeyConfig.h"
#include "platform/base/FieldVisitor.h"

void DataTournament::Inspect(kg::FieldVisitor& v) {
  v.Field(KeyConfig::tournamentID, tournamentID);
  v.Field(KeyConfig::matchID, matchID);
  v.Field(KeyConfig::opponentLevel, opponentLevel);
  v.Field(KeyConfig::reward, reward);
}
