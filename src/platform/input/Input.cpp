#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>

namespace kg {

namespace {
struct InputState {
  Vector2 pointer{Screen::width() * 0.5f, Screen::height() * 0.5f};
  bool held = false, down = false, up = false;
  bool escape = false;
  bool multiTouch = true;
};
InputState& S() {
  static InputState s;
  return s;
}

struct ScreenState {
  int width = Screen::kReferenceWidth, height = Screen::kReferenceHeight;
  float safeTop = 0, safeBottom = 0;
  unsigned generation = 0;
};
ScreenState& Shape() {
  static ScreenState s;
  return s;
}
}  // namespace

float Screen::width() {
  return static_cast<float>(Shape().width);
}
float Screen::height() {
  return static_cast<float>(Shape().height);
}
Vector2 Screen::growth() {
  return {static_cast<float>(Shape().width - kReferenceWidth),
          static_cast<float>(Shape().height - kReferenceHeight)};
}
float Screen::safeTop() {
  return Shape().safeTop;
}
float Screen::safeBottom() {
  return Shape().safeBottom;
}
unsigned Screen::generation() {
  return Shape().generation;
}

Vector2 Screen::CanvasFor(int pixelWidth, int pixelHeight) {
  constexpr float rw = kReferenceWidth, rh = kReferenceHeight;
  if (pixelWidth <= 0 || pixelHeight <= 0) return {rw, rh};
  const double w = pixelWidth, h = pixelHeight;
  // Compared as products, so an exact 9:16 screen is the reference size with no rounding. The
  // game is portrait: past 9:21 and past 3:4 (a desktop's landscape window) the canvas stops
  // growing and the host shows bars beside it.
  if (h * rw >= w * rh)
    return {rw, static_cast<float>(std::lround(rw * std::min(h / w, 21.0 / 9)))};
  return {static_cast<float>(std::lround(rh * std::min(w / h, 3.0 / 4))), rh};
}

bool Screen::SetShape(int pixelWidth, int pixelHeight, int safeTopPx, int safeBottomPx) {
  const Vector2 size = CanvasFor(pixelWidth, pixelHeight);
  ScreenState& s = Shape();
  const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
  // Insets in units: pixels past any bar above or below the canvas, at the canvas's scale. A
  // third of the screen at most each: a bad report never squeezes the interface away.
  float top = 0, bottom = 0;
  if (pixelWidth > 0 && pixelHeight > 0) {
    const float scale =
        std::min(static_cast<float>(pixelWidth) / size.x, static_cast<float>(pixelHeight) / size.y);
    const float bar = (static_cast<float>(pixelHeight) - size.y * scale) / 2;
    auto units = [&](int px) {
      return std::clamp((static_cast<float>(px) - bar) / scale, 0.0f, size.y / 3);
    };
    top = std::round(units(safeTopPx));
    bottom = std::round(units(safeBottomPx));
  }
  if (w == s.width && h == s.height && top == s.safeTop && bottom == s.safeBottom) return false;
  s.width = w;
  s.height = h;
  s.safeTop = top;
  s.safeBottom = bottom;
  ++s.generation;
  return true;
}

Vector2 Input::mousePosition() {
  return S().pointer;
}
bool Input::GetMouseButtonDown(int b) {
  return b == 0 && S().down;
}
bool Input::GetMouseButton(int b) {
  return b == 0 && S().held;
}
bool Input::GetMouseButtonUp(int b) {
  return b == 0 && S().up;
}
bool Input::GetKeyDown(KeyCode k) {
  return k == KeyCode::Escape && S().escape;
}
void Input::SetMultiTouchEnabled(bool on) {
  S().multiTouch = on;
}
bool Input::multiTouchEnabled() {
  return S().multiTouch;
}

void Input::BeginFrame() {
  S().down = false;
  S().up = false;
  S().escape = false;
}
void Input::SetPointer(Vector2 p) {
  S().pointer = p;
}
void Input::PressPointer() {
  S().down = true;
  S().held = true;
}
void Input::ReleasePointer() {
  if (S().held) S().up = true;
  S().held = false;
}
void Input::PressKey(KeyCode k) {
  if (k == KeyCode::Escape) S().escape = true;
}
void Input::Reset() {
  S() = InputState{};
}

}  // namespace kg
