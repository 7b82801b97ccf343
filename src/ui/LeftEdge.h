#pragma once
// Keeps an element at its distance from the screen's left edge when the screen is wider than
// 9:16, where elements otherwise keep their distance from the middle: the start of a list that
// runs from the left edge of a full-width panel, and a hand pointing at one of its cards. Its
// local x is moved by half the screen's extra width, at once when the screen changes shape.
#include "platform/base/FieldVisitor.h"
#include "platform/scene/Component.h"

class LeftEdge : public kg::Component {
  KG_COMPONENT(LeftEdge)

 public:
  // The screen's extra width the element's x was placed for (0: a 9:16 layout).
  float placedFor = 0;

  void Awake() override { Apply(); }
  void OnEnable() override { Apply(); }
  void Update() override { Apply(); }
  void Apply();
  void Inspect(kg::FieldVisitor& v) override { v.Field("placedFor", placedFor); }
};
