#pragma once
// Shown for a moment: each time its object is switched on, it switches it off again after
// `seconds` of game time (a banner, a flash of text).
#include "platform/base/FieldVisitor.h"
#include "platform/scene/Component.h"
#include "platform/time/Routine.h"

class TimedShow : public kg::Component {
  KG_COMPONENT(TimedShow)

 public:
  float seconds = 1;

  void OnEnable() override;
  void Inspect(kg::FieldVisitor& v) override { v.Field("seconds", seconds); }

 private:
  kg::Routine hideLater();
};
