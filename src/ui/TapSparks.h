#pragma once
// A burst at the finger for each press on the screen while `when` holds (the fight, once taps
// count): a ring that grows and fades in a third of a second, so ten taps a second stay
// readable. The bursts are made in this component's own element, a full-screen layer.
#include <cstdint>
#include <functional>

#include "platform/base/FieldVisitor.h"
#include "platform/scene/Component.h"

class TapSparks : public kg::Component {
  KG_COMPONENT(TapSparks)

 public:
  static constexpr float kSeconds = 0.3f;
  std::function<bool()> when;

  void Update() override;
  void Inspect(kg::FieldVisitor&) override {}

 private:
  uint64_t serial_ = 0;  // sibling names must differ
};
