/*
 * Builds rotations from Euler angles, reads the angles back, and combines or applies rotations
 * through the quaternion product.
 */
#include "platform/base/Math.h"

#include <algorithm>
#include <numbers>

namespace kg {

namespace {
constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;
}

Quaternion Quaternion::Euler(Vector3 d) {
  const float cx = std::cos(d.x * kDeg * 0.5f), sx = std::sin(d.x * kDeg * 0.5f);
  const float cy = std::cos(d.y * kDeg * 0.5f), sy = std::sin(d.y * kDeg * 0.5f);
  const float cz = std::cos(d.z * kDeg * 0.5f), sz = std::sin(d.z * kDeg * 0.5f);
  const Quaternion qx{sx, 0, 0, cx}, qy{0, sy, 0, cy}, qz{0, 0, sz, cz};
  // The right-hand factor acts first, so this order gives roll, then pitch, then yaw; swapping
  // factors changes the result.
  return qy * qx * qz;
}

Vector3 Quaternion::ToEuler() const {
  // Inverse of Euler(): pitch from the rotated forward axis, yaw and roll around it.
  const float sinx = std::clamp(2.0f * (w * x - y * z), -1.0f, 1.0f);
  float ex, ey, ez;
  // Near a pitch of 90 degrees either way, yaw and roll turn about the same axis and cannot be
  // told apart, so roll is set to 0 and yaw carries the turn.
  if (std::fabs(sinx) > 0.9999f) {
    ex = std::copysign(90.0f, sinx);
    ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) / kDeg;
    ez = 0;
  } else {
    ex = std::asin(sinx) / kDeg;
    ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) / kDeg;
    ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) / kDeg;
  }
  // Brings negative angles into the 0..360 range: -90 becomes 270.
  auto wrap = [](float a) { return a < 0 ? a + 360.0f : a; };
  return {wrap(ex), wrap(ey), wrap(ez)};
}

Quaternion Quaternion::operator*(const Quaternion& o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
          w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::operator*(Vector3 v) const {
  const Vector3 u{x, y, z};
  // Gives the same result as q * v * inverse(q) with fewer multiplications, but only for unit
  // length.
  const Vector3 t = Vector3::Cross(u, v) * 2.0f;
  return v + t * w + Vector3::Cross(u, t);
}

}  // namespace kg
