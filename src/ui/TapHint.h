#pragma once
// A pointing hand that taps: every `period` seconds it pushes `depth` units towards what it
// points at (its tip side, up or down) and presses in a little, then lifts back. Real time: it
// keeps tapping while the game stands still.
#include "platform/base/FieldVisitor.h"
#include "platform/base/Math.h"
#include "platform/scene/Component.h"

class TapHint : public kg::Component {
  KG_COMPONENT(TapHint)

 public:
  float direction = 1;  // +1 the tip points up, -1 down
  float depth = 24;
  float period = 0.9f;

  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
  void Inspect(kg::FieldVisitor& v) override;

 private:
  kg::Vector3 rest_{};
  double startedAt_ = 0;
};
