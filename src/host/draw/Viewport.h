#pragma once
// Where the canvas (Screen's size in units, origin bottom-left, y up) lands on a target of pixels
// (y down), and the colour helpers every painter uses. Shared by every host's canvas, so all map
// points and colours alike.
#include <cstdint>

#include "platform/base/Math.h"
#include "platform/input/Input.h"

namespace kg::host {

// A point in target pixels (y down).
struct PointPx {
  float x, y;
};

// A colour as 8-bit channels, as the backends store it.
struct Rgba8 {
  std::uint8_t r, g, b, a;
};

// Where the canvas lands on the target, in target pixels.
struct Viewport {
  float x = 0, y = 0;  // top-left corner of the picture
  float scale = 1;     // target pixels per canvas unit
  // The canvas size it was fitted for, in units.
  float canvasWidth = Screen::kReferenceWidth, canvasHeight = Screen::kReferenceHeight;
  // The largest picture of the canvas (as Screen has it now) that fits `width` x `height`,
  // centred. A host that has set Screen from this target's shape gets no bars, bar a pixel's
  // rounding.
  static Viewport Fit(int width, int height);
  float width() const;
  float height() const;
  // Target pixel (y down) of a reference point, and back.
  PointPx ToPixel(Vector2 ref) const;
  Vector2 ToReference(float px, float py) const;
};

// The bars a host draws where the canvas leaves part of its target bare.
inline constexpr Color kLetterbox{0.1f, 0.1f, 0.16f, 1};

// Each channel clamped to 0 ... 1 (NaN as 0) and rounded to the nearest step.
Rgba8 ToRgba8(Color c);
Color Multiply(Color a, Color b);
Color Darker(Color c, float amount);  // amount 0 ... 1 towards black, alpha kept

}  // namespace kg::host
