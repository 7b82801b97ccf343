#pragma once
// The lighter trail behind a health bar: when the bar drops, the trail stays a moment at the
// old amount and then runs down after it, so a blow shows how much it took. A bar that rises
// takes the trail with it at once. Its own image is a Filled image over the same rect.
#include "platform/base/FieldVisitor.h"
#include "platform/scene/Component.h"

namespace kg {
class Image;
}

class DamageTrail : public kg::Component {
  KG_COMPONENT(DamageTrail)

 public:
  static constexpr float kHoldSeconds = 0.35f;
  static constexpr float kRunPerSecond = 0.8f;  // of the whole bar

  kg::Image* trail = nullptr;
  kg::Image* follow = nullptr;  // the health bar's fill

  // After the fighters' Update, so a blow of this frame starts the hold in this frame.
  int ExecutionOrder() const override { return 1000; }
  void Update() override;
  void Inspect(kg::FieldVisitor& v) override;

 private:
  float held_ = 0;  // seconds the trail has waited above the bar
};
