#include "content/CrowdReaction.h"

#include <string_view>

#include "fight/PlayerFightController.h"
#include "platform/motion/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/WorldShape.h"

namespace content {

namespace {

// A step through the crowd that visits everyone before anyone twice (the step is prime and
// the crowd is never a multiple of it), so the swaying wanders round the hall.
constexpr size_t kSwayStep = 37;

}  // namespace

void CrowdReaction::Start() {
  shapes_.assign(spectators.size(), {});
  animators_.assign(spectators.size(), nullptr);
  for (size_t i = 0; i < spectators.size(); ++i)
    if (spectators[i]) {
      spectators[i]->GetComponentsInChildren(shapes_[i], true);
      animators_[i] = spectators[i]->GetComponent<kg::Animator>();
    }
  for (size_t i = 0; i < spectators.size(); ++i) Rest(i);
}

void CrowdReaction::RaiseArms(size_t i, bool up) {
  if (i >= arms.size()) return;
  for (kg::WorldShape* s : arms[i])
    if (s) s->color.a = up ? 1.0f : 0.0f;
}

void CrowdReaction::Move(size_t i, const char* clip) {
  kg::Animator* a = animators_[i];
  if (!a) return;
  a->SetEnabled(true);
  a->Play(clip);
  for (kg::WorldShape* s : shapes_[i]) s->order = movingOrder;
  RaiseArms(i, clip != std::string_view(kSway));
}

void CrowdReaction::Rest(size_t i) {
  kg::Animator* a = animators_[i];
  if (!a) return;
  a->Play(kRest);
  a->SetEnabled(false);
  for (kg::WorldShape* s : shapes_[i]) s->order = stillOrder;
  RaiseArms(i, false);
}

void CrowdReaction::Update() {
  const float c = client ? client->healthPoint : 0;
  const float o = opponent ? opponent->healthPoint : 0;
  const bool down = (client && client->knockedOut()) || (opponent && opponent->knockedOut());
  const size_t n = spectators.size();
  // A fresh match: health back up and nobody down; the crowd settles.
  if ((c > lastClient_ || o > lastOpponent_) && !down) {
    if (roaring_)
      for (size_t i = 0; i < n; ++i) Rest(i);
    roaring_ = false;
  } else if (down && !roaring_) {
    roaring_ = true;
    for (size_t i = 0; i < n; ++i) Move(i, kRoar);
  } else if (!down) {
    // A blow lands: the hitter's fans jump (the client hit when the opponent's health drops).
    const bool clientHit = o < lastOpponent_, rivalHit = c < lastClient_;
    for (size_t i = 0; i < n; ++i)
      if ((clientHit && SideOf(i) == Side::Client) || (rivalHit && SideOf(i) == Side::Rival))
        Move(i, kCheer);
  }
  lastClient_ = c;
  lastOpponent_ = o;
  if (roaring_) return;

  // A finished jump or sway is back on "Rest": he stands still again.
  int moving = 0;
  for (size_t i = 0; i < n; ++i) {
    kg::Animator* a = animators_[i];
    if (!a || !a->enabled()) continue;
    if (a->currentClip() == kRest)
      Rest(i);
    else
      moving += a->currentClip() == kSway;
  }
  // The swaying starts in batches, all of one batch together: each change of who stands still
  // costs the window's kept layer a redraw, so they come once a sway rather than one by one.
  if (moving > 0) return;
  for (size_t tries = 0; moving < swaying && tries < n; ++tries) {
    nextSway_ = (nextSway_ + kSwayStep) % n;
    kg::Animator* a = animators_[nextSway_];
    if (!a || a->enabled()) continue;
    Move(nextSway_, kSway);
    ++moving;
  }
}

void CrowdReaction::Inspect(kg::FieldVisitor& v) {
  v.Field("client", client);
  v.Field("opponent", opponent);
  v.Field("spectators", spectators);
  v.Field("stillOrder", stillOrder);
  v.Field("movingOrder", movingOrder);
  v.Field("swaying", swaying);
}

}  // namespace content
