#pragma once

namespace kg {
class FieldVisitor;
}

// One row of the client costume table: the look of client idPlayer.
// Members keep the table's declared order; an absent member reads 0.
struct CostumeCharData {
  int idPlayer = 0;
  int hair = 0;
  int beard = 0;
  int clothes = 0;
  int hairColor = 0;
  int headBand = 0;
  int eyes = 0;
  int gloves = 0;

  void Inspect(kg::FieldVisitor& v);
  bool operator==(const CostumeCharData&) const = default;
};
