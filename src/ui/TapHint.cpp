/*
 * Turns the real time since enabling into one press amount between 0 and 1 that drives both
 * position and scale, always measured from the rest position captured on enabling, which disabling
 * restores.
 */
#include "ui/TapHint.h"

#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

void TapHint::OnEnable() {
  rest_ = gameObject()->transform().localPosition();
  startedAt_ = kg::Time::unscaledTime();
}

void TapHint::Update() {
  // A period of 0 makes fmod return NaN, which fails each comparison below, so `in` stays 0 and
  // the hand rests.
  const float t = static_cast<float>(std::fmod(kg::Time::unscaledTime() - startedAt_, period)) /
                  (period > 0 ? period : 1);
  // A quick push in (first fifth), a short hold, an eased lift (to half way), then rest.
  float in = 0;
  if (t < 0.2f)
    in = t / 0.2f;
  else if (t < 0.3f)
    in = 1;
  else if (t < 0.55f)
    in = 1 - (t - 0.3f) / 0.25f * ((t - 0.3f) / 0.25f);
  kg::Transform& tr = gameObject()->transform();
  tr.SetLocalPosition({rest_.x, rest_.y + direction * depth * in, rest_.z});
  const float s = 1 - 0.08f * in;
  tr.SetLocalScale({s, s, 1});
}

void TapHint::OnDisable() {
  gameObject()->transform().SetLocalPosition(rest_);
  gameObject()->transform().SetLocalScale({1, 1, 1});
}

void TapHint::Inspect(kg::FieldVisitor& v) {
  v.Field("direction", direction);
  v.Field("depth", depth);
  v.Field("period", period);
}
