#pragma once

namespace kg {
class FieldVisitor;
}

// One row of the idle table: the prices, incomes and workout speed of level `level`
// (row = level - 1). A part earns multiply x its income member per repetition.
// Members keep the table's declared order; an absent member reads 0.
struct DataIdle {
  int level = 0;
  int weightCostArm = 0;
  int weightCostLeg = 0;
  int weightCostBody = 0;
  int incomeArm = 0;
  int incomeLeg = 0;
  int incomeBody = 0;
  int speedCostArm = 0;
  int speedCostLeg = 0;
  int speedCostBody = 0;
  float speed = 0;
  int exerciseCostArm = 0;
  int exerciseCostLeg = 0;
  int exerciseCostBody = 0;
  float multiply = 0;

  void Inspect(kg::FieldVisitor& v);
  bool operator==(const DataIdle&) const = default;
};
