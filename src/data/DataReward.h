#pragma once

namespace kg {
class FieldVisitor;
}

// One row of the reward table, one per client: the money of the client's timed reward
// (rewardMPS) and its wait in seconds (rewardCD). Kept for the reward buttons; nothing reads it
// yet. Members keep the table's declared order; an absent member reads 0.
struct DataReward {
  int rewardMPS = 0;
  int rewardCD = 0;

  void Inspect(kg::FieldVisitor& v);
  bool operator==(const DataReward&) const = default;
};
