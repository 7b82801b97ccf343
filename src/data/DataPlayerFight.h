#pragma once

namespace kg {
class FieldVisitor;
}

// One row of the player-fight table. The client fighter reads attackCD and healthPoint of
// row 0 and damage of row 2; the other members are kept as the table gives them.
// Members keep the table's declared order; an absent member reads 0.
struct DataPlayerFight {
  float punchDamage = 0;
  float punchCD = 0;
  float damage = 0;
  float kickDamage = 0;
  float kickCD = 0;
  float attackCD = 0;
  float healthPoint = 0;

  void Inspect(kg::FieldVisitor& v);
  bool operator==(const DataPlayerFight&) const = default;
};
