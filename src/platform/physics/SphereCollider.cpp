/*
 * Intersects a ray with a sphere by solving a quadratic in the distance along the unit direction,
 * using the world centre and radius taken from the transform at that moment.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/GameObject.h"

namespace kg {

Vector3 SphereCollider::WorldCenter() const {
  return transform()->TransformPoint(center);
}

float SphereCollider::WorldRadius() const {
  const Vector3 s = transform()->lossyScale();
  return radius * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

bool SphereCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) {
  const Vector3 dir = ray.direction.Normalized();
  const float r = WorldRadius();
  // The negated comparisons also turn away a NaN radius or distance.
  if (dir == Vector3::zero() || !(r > 0) || !(maxDistance >= 0)) return false;
  const Vector3 toOrigin = ray.origin - WorldCenter();
  const float c = Vector3::Dot(toOrigin, toOrigin) - r * r;
  if (c <= 0) return false;  // starts inside
  const float b = Vector3::Dot(toOrigin, dir);
  const float disc = b * b - c;
  if (b > 0 || disc < 0) return false;  // pointing away, or passing by
  // The smaller root is the entry point: from 5 units away straight at radius 1, c = 24, b = -5,
  // disc = 1, t = 4.
  const float t = -b - std::sqrt(disc);
  if (t > maxDistance) return false;
  hit.collider = this;
  hit.distance = t;
  hit.point = ray.origin + dir * t;
  return true;
}

}  // namespace kg
