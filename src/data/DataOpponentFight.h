#pragma once

namespace kg {
class FieldVisitor;
}

// One row of the opponent table, row = opponent level - 1. Each lock level + 1 is the level
// of that body part a client is asked to reach before the match.
// Members keep the table's declared order; an absent member reads 0.
struct DataOpponentFight {
  float damageMin = 0;
  float damageMax = 0;
  float attackCD = 0;
  float healthPoint = 0;
  int lockLevelArm = 0;
  int lockLevelLeg = 0;
  int lockLevelBody = 0;

  void Inspect(kg::FieldVisitor& v);
  bool operator==(const DataOpponentFight&) const = default;
};
