#pragma once
// Pointer and key state of the current frame, as the host reported it. Screen positions are in
// canvas units (Screen's size, portrait), origin bottom-left, y up; hosts map their window into
// that space.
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

// The canvas: 1242 x 2208 units on a 9:16 screen. A taller screen makes it taller and a wider
// one wider (up to 9:21 and 3:4), so it has the phone's shape and the interface can use all of
// it (elements keep their place against the edge they are anchored to). Hosts set it from their
// screen.
class Screen {
 public:
  static constexpr int kReferenceWidth = 1242;
  static constexpr int kReferenceHeight = 2208;
  // Whole units, as floats: positions and sizes on the canvas are floats.
  static float width();
  static float height();
  // What the canvas has over the reference size, in units (0 or more on each side).
  static Vector2 growth();
  // The parts of the canvas at its top and bottom edge that the phone's notch, status bar or
  // home bar cover (its safe area's insets), in units: the HUD and the panels keep clear of them,
  // backdrops and the world still run under them.
  static float safeTop();
  static float safeBottom();
  // The canvas for a screen of `pixelWidth` x `pixelHeight` (either not positive: the
  // reference) whose safe area leaves `safeTopPx` and `safeBottomPx` pixels at its edges.
  // Returns whether anything changed.
  static bool SetShape(int pixelWidth, int pixelHeight, int safeTopPx = 0, int safeBottomPx = 0);
  // The canvas size SetShape would choose, as {width, height}.
  static Vector2 CanvasFor(int pixelWidth, int pixelHeight);
  // Bumped on every change of size: layouts made for an older one are due again.
  static unsigned generation();
};

}  // namespace kg
