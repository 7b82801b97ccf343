#pragma once

namespace kg {
class FieldVisitor;
}

// Upgrade levels a client is asked to reach before the current match: each is the lock level
// of the match's opponent plus one.
struct ClientRequirement {
  int armMaxLevel = 0;
  int legMaxLevel = 0;
  int bodyMaxLevel = 0;

  void Inspect(kg::FieldVisitor& v);
  bool operator==(const ClientRequirement&) const = default;
};
