/*
 * Converts between canvas points and the world for perspective and orthographic views, and picks
 * the main camera from a registry of enabled ones. Both conversions pass through view space, where
 * x and y run from -1 to 1 across the screen, and share the same half-height helpers. A change to
 * the projection in one must therefore be mirrored in the other, or presses will miss what is
 * drawn under them.
 */
#include "platform/scene/Camera.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"

namespace kg {

namespace {
// Enabled cameras; as with colliders, also left in the destructor for an engine torn down
// without OnDisable.
std::vector<Camera*>& Registry() {
  static std::vector<Camera*> r;
  return r;
}
constexpr float kMinDepth = 1e-6f;
// How much taller than its 9:16 view the picture is: 1 unless the screen is taller than 9:16.
float TallerBy() {
  // A 9:20 screen gives 20/9 * 9/16 = 1.25; a 9:16 or wider one gives 1.
  return std::max(1.0f, static_cast<float>(Screen::height()) * Screen::kReferenceWidth /
                            (static_cast<float>(Screen::width()) * Screen::kReferenceHeight));
}
}  // namespace

Camera::~Camera() {
  std::erase(Registry(), this);
}

void Camera::OnEnable() {
  auto& r = Registry();
  // Keeps one entry per camera even if it is enabled again while still listed.
  if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}

void Camera::OnDisable() {
  std::erase(Registry(), this);
}

Camera* Camera::main() {
  Camera* best = nullptr;
  for (Camera* c : Registry())
    if (c->isMain && c->isActiveAndEnabled() && (!best || c->sequence() < best->sequence()))
      best = c;
  return best;
}

float Camera::aspect() {
  return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

float Camera::TanHalfViewHeight() const {
  // Clamped so a bad value gives a very narrow or very wide view instead of infinities.
  const float fov = std::clamp(fieldOfView, 0.01f, 179.0f);
  // The factor scales the tangent, not the angle, because visible height at a given depth grows
  // with the tangent.
  return std::tan(fov * 0.5f * std::numbers::pi_v<float> / 180.0f) * TallerBy();
}

float Camera::OrthographicHalfHeight() const {
  return orthographicSize * TallerBy();
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
  const float nx = screen.x / static_cast<float>(Screen::width()) * 2 - 1;
  const float ny = screen.y / static_cast<float>(Screen::height()) * 2 - 1;
  const Transform& t = *transform();
  const Quaternion rot = t.rotation();
  const Vector3 pos = t.position();
  // Kept above zero: at depth 0 the perspective point below would be the zero vector and give no
  // direction.
  const float nearZ = std::max(nearClipPlane, kMinDepth);
  if (orthographic) {
    const float h = OrthographicHalfHeight();
    const Vector3 local{nx * h * aspect(), ny * h, nearZ};
    return {pos + rot * local, rot * Vector3{0, 0, 1}};
  }
  const float th = TanHalfViewHeight();
  // The eye is the local origin, so this near-plane point, once rotated, is also the ray's
  // direction.
  const Vector3 local{nx * th * aspect() * nearZ, ny * th * nearZ, nearZ};
  return {pos + rot * local, (rot * local).Normalized()};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  const Transform& t = *transform();
  // Undoes rotation and position only; the object's scale plays no part, just as in
  // ScreenPointToRay.
  const Vector3 v = t.rotation().Inverse() * (world - t.position());
  float nx, ny;
  if (orthographic) {
    // A zero size would divide by zero below.
    const float h = orthographicSize != 0 ? OrthographicHalfHeight() : kMinDepth;
    nx = v.x / (h * aspect());
    ny = v.y / h;
  } else {
    // Too close to the eye's plane to divide by depth, so x and y fall back to the screen's
    // centre.
    if (v.z < kMinDepth && v.z > -kMinDepth)
      return {static_cast<float>(Screen::width()) * 0.5f,
              static_cast<float>(Screen::height()) * 0.5f, v.z};
    const float th = TanHalfViewHeight();
    nx = v.x / (v.z * th * aspect());
    ny = v.y / (v.z * th);
  }
  return {(nx + 1) * 0.5f * static_cast<float>(Screen::width()),
          (ny + 1) * 0.5f * static_cast<float>(Screen::height()), v.z};
}

void Camera::Inspect(FieldVisitor& v) {
  v.Field("isMain", isMain);
  v.Field("orthographic", orthographic);
  v.Field("fieldOfView", fieldOfView);
  v.Field("orthographicSize", orthographicSize);
  v.Field("nearClipPlane", nearClipPlane);
  v.Field("farClipPlane", farClipPlane);
}

}  // namespace kg
