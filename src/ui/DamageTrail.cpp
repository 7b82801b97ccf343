/*
 * Compares trail and bar each frame, then snaps, holds or lowers the trail.
 */
#include "ui/DamageTrail.h"

#include <algorithm>

#include "platform/time/Time.h"
#include "platform/ui/Widgets.h"

void DamageTrail::Update() {
  if (!trail || !follow) return;
  const float bar = follow->fillAmount;
  if (trail->fillAmount <= bar) {
    trail->fillAmount = bar;
    // Reset only on catching up, so a second blow mid-run gets no fresh hold.
    held_ = 0;
    return;
  }
  held_ += kg::Time::deltaTime();
  if (held_ < kHoldSeconds) return;
  // A 0.4 drop runs down in 0.5 s.
  trail->fillAmount = std::max(bar, trail->fillAmount - kRunPerSecond * kg::Time::deltaTime());
}

void DamageTrail::Inspect(kg::FieldVisitor& v) {
  v.Field("trail", trail);
  v.Field("follow", follow);
}
