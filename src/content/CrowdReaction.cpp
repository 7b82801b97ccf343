#include "content/CrowdReaction.h"

#include "fight/PlayerFightController.h"
#include "platform/motion/Animator.h"
#include "platform/scene/GameObject.h"

namespace content {

void CrowdReaction::Trigger(const char* what) {
  for (kg::GameObject* o : spectators)
    if (auto* a = o ? o->GetComponent<kg::Animator>() : nullptr) a->SetTrigger(what);
}

void CrowdReaction::Update() {
  const float c = client ? client->healthPoint : 0;
  const float o = opponent ? opponent->healthPoint : 0;
  const bool down = (client && client->knockedOut()) || (opponent && opponent->knockedOut());
  // A fresh match: health back up and nobody down; the crowd settles back to its bobbing.
  if ((c > lastClient_ || o > lastOpponent_) && !down) {
    if (roaring_)
      for (kg::GameObject* s : spectators)
        if (auto* a = s ? s->GetComponent<kg::Animator>() : nullptr) a->Play("Bob");
    roaring_ = false;
  } else if (down && !roaring_) {
    roaring_ = true;
    Trigger(kRoar);
  } else if (!down && (c < lastClient_ || o < lastOpponent_)) {
    Trigger(kCheer);
  }
  lastClient_ = c;
  lastOpponent_ = o;
}

void CrowdReaction::Inspect(kg::FieldVisitor& v) {
  v.Field("client", client);
  v.Field("opponent", opponent);
  v.Field("spectators", spectators);
}

}  // namespace content
