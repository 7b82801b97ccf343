/*
 * Places the canvas, scaled evenly and centred, in a window, converts points between the two, and
 * does the colour arithmetic for drawing. The canvas's y runs up and the pixels' y down, so both
 * conversions flip it.
 */
#include "host/draw/Viewport.h"

#include <algorithm>
#include <cmath>

#include "platform/input/Input.h"

namespace kg::host {

namespace {

std::uint8_t Channel(float v) {
  if (!(v > 0)) return 0;  // also NaN
  if (v >= 1) return 255;
  return static_cast<std::uint8_t>(std::lround(v * 255.0f));
}

}  // namespace

Viewport Viewport::Fit(int width, int height) {
  Viewport v;
  // At least 1 keeps the scale above zero, which ToReference divides by.
  const float w = static_cast<float>(std::max(width, 1));
  const float h = static_cast<float>(std::max(height, 1));
  v.canvasWidth = static_cast<float>(Screen::width());
  v.canvasHeight = static_cast<float>(Screen::height());
  // The smaller ratio shows the whole canvas: 1000 x 2000 in a window of 600 x 1000 gets scale 0.5
  // and bars 50 wide at the sides.
  v.scale = std::min(w / v.canvasWidth, h / v.canvasHeight);
  v.x = (w - v.canvasWidth * v.scale) * 0.5f;
  v.y = (h - v.canvasHeight * v.scale) * 0.5f;
  return v;
}

float Viewport::width() const {
  return canvasWidth * scale;
}
float Viewport::height() const {
  return canvasHeight * scale;
}

PointPx Viewport::ToPixel(Vector2 ref) const {
  return {x + ref.x * scale, y + (canvasHeight - ref.y) * scale};
}

// Not clamped: a point on the bars gives coordinates outside the canvas.
Vector2 Viewport::ToReference(float px, float py) const {
  return {(px - x) / scale, canvasHeight - (py - y) / scale};
}

Rgba8 ToRgba8(Color c) {
  return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

Color Multiply(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

Color Darker(Color c, float amount) {
  const float k = 1 - amount;
  return {c.r * k, c.g * k, c.b * k, c.a};
}

}  // namespace kg::host
