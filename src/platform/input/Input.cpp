#include "platform/input/Input.h"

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
}  // namespace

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
