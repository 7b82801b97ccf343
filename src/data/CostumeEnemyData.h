#pragma once

namespace kg {
class FieldVisitor;
}

// One row of the opponent costume table: the look of opponent idEnemy.
// Members keep the table's declared order; an absent member reads 0.
struct CostumeEnemyData {
  int idEnemy = 0;
  int hair = 0;
  int beard = 0;
  int clothes = 0;
  int hairColor = 0;
  int headBand = 0;
  int eyes = 0;
  int gloves = 0;
  int skin = 0;

  void Inspect(kg::FieldVisitor& v);
  bool operator==(const CostumeEnemyData&) const = default;
};
