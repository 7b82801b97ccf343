#pragma once

namespace kg {
class FieldVisitor;
}

// One row of the tournament table, row = global match number (client c plays 5c ... 5c + 4).
// opponentLevel is a row of the opponent table counted from 1.
// Members keep the table's declared order; an absent member reads 0.
struct DataTournament {
  int tournamentID = 0;
  int matchID = 0;
  int opponentLevel = 0;
  int reward = 0;

  void Inspect(kg::FieldVisitor& v);
  bool operator==(const DataTournament&) const = default;
};
