#pragma once
// Pointer and key state of the current frame, as the host reported it. Screen positions are in
// the canvas's reference pixels (1242 x 2208, portrait), origin bottom-left, y up; hosts map
// their window into that space.
#include "platform/base/Math.h"

namespace kg {

enum class KeyCode { Escape };

class Input {
 public:
  static Vector2 mousePosition();
  static bool GetMouseButtonDown(int button);  // pressed in this frame
  static bool GetMouseButton(int button);      // held
  static bool GetMouseButtonUp(int button);    // released in this frame
  // The back key is Escape, as on the phone platform's back button.
  static bool GetKeyDown(KeyCode key);
  static void SetMultiTouchEnabled(bool on);
  static bool multiTouchEnabled();

  // --- For hosts: call BeginFrame before reporting the frame's events. ---
  static void BeginFrame();
  static void SetPointer(Vector2 screen);
  static void PressPointer();
  static void ReleasePointer();
  static void PressKey(KeyCode key);
  static void Reset();
};

class Screen {
 public:
  static constexpr int width() { return 1242; }
  static constexpr int height() { return 2208; }
};

}  // namespace kg
