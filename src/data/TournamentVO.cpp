/*
 * Parses the tournament JSON by handing BuildRecords a lambda that fills one DataTournament from
 * one row, four integers looked up by KeyConfig names.
 */
#include "data/TournamentVO.h"

#include "data/KeyConfig.h"

std::vector<DataTournament> TournamentVO::GetArrTournament(std::string_view dataJson) {
  return BuildRecords<DataTournament>(dataJson, [](const kg::JsonNode& row, DataTournament& r) {
    r.tournamentID = row[KeyConfig::tournamentID].AsInt();
    r.matchID = row[KeyConfig::matchID].AsInt();
    r.opponentLevel = row[KeyConfig::opponentLevel].AsInt();
    r.reward = row[KeyConfig::reward].AsInt();
  });
}
