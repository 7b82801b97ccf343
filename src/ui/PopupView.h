#pragma once
// A popup that owns the screen while it is up. Its root is a full-screen element that takes
// the taps meant for what lies below; one shared dimming layer (ScreenDimmer) lies directly
// under the popup shown last, over the HUD, its buttons and the money in flight alike. On
// showing, the popup pops in from a little smaller; on hiding, a copy of its dialog shrinks
// and fades out while the dimming fades, so nothing vanishes between two frames. The game
// shows and hides popups by switching their objects on and off; this only adds the motion.
#include <functional>
#include <span>

#include "platform/base/FieldVisitor.h"
#include "platform/scene/Component.h"

namespace kg {
class GameObject;
}

class PopupView : public kg::Component {
  KG_COMPONENT(PopupView)

 public:
  static constexpr float kEnterSeconds = 0.25f;
  static constexpr float kEnterFrom = 0.82f;
  static constexpr float kLeaveSeconds = 0.18f;

  kg::GameObject* dialog = nullptr;  // the box that leaves with motion (may be null)
  std::function<void()> onShown;     // each time it comes up (its sound); may be empty

  // Popups on screen, in the order they were shown: the last is on top.
  static std::span<PopupView* const> Shown();

  PopupView() = default;
  PopupView(const PopupView&) = default;
  ~PopupView() override;
  void OnEnable() override;
  void OnDisable() override;
  void Inspect(kg::FieldVisitor& v) override;
};
