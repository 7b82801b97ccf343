#pragma once
// The crowd round the ring answers the fight: every spectator bobs on his own beat while the
// fighters trade, jumps when a blow lands (a fighter's health drops), and keeps cheering once
// one of them is knocked out, until the next match starts with both fighters fresh again.
#include <vector>

#include "platform/scene/Component.h"

namespace kg {
class GameObject;
}
class PlayerFightController;

namespace content {

class CrowdReaction : public kg::Component {
  KG_COMPONENT(CrowdReaction)
 public:
  // Clip names each spectator's Animator has: the default "Bob", and these two triggers.
  static constexpr const char* kCheer = "Cheer";
  static constexpr const char* kRoar = "Roar";

  PlayerFightController* client = nullptr;    // may be null
  PlayerFightController* opponent = nullptr;  // may be null
  std::vector<kg::GameObject*> spectators;    // objects with an Animator each

  void Update() override;
  void Inspect(kg::FieldVisitor& v) override;

 private:
  void Trigger(const char* what);
  float lastClient_ = -1, lastOpponent_ = -1;
  bool roaring_ = false;
};

}  // namespace content
