#pragma once
// The one dimming layer of the interface: while a popup is up (PopupView) it lies directly
// under the popup shown last, so everything else (HUD, its buttons, money in flight, other
// popups) is dimmed alike and the top popup owns the screen. It fades in and out on real time.
#include "platform/base/FieldVisitor.h"
#include "platform/scene/Component.h"

namespace kg {
class GameObject;
class Image;
}  // namespace kg

class ScreenDimmer : public kg::Component {
  KG_COMPONENT(ScreenDimmer)

 public:
  static constexpr float kAlpha = 0.6f;
  static constexpr float kFadeSeconds = 0.15f;

  kg::Image* dim = nullptr;  // a full-screen image; its object is switched on while it shows

  ScreenDimmer() = default;
  ScreenDimmer(const ScreenDimmer&) = default;
  // After every other component: a popup opened by any Update of this frame is dimmed under
  // in this frame's picture already.
  int ExecutionOrder() const override { return 1000; }
  void Update() override;
  void Inspect(kg::FieldVisitor& v) override;
};
