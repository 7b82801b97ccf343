#include "platform/physics/BoxCollider.h"

#include <cmath>
#include <limits>
#include <utility>

#include "platform/scene/GameObject.h"

namespace kg {

Vector3 BoxCollider::WorldCenter() const {
  return transform()->TransformPoint(center);
}

bool BoxCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) {
  const Vector3 dir = ray.direction.Normalized();
  if (dir == Vector3::zero() || !(maxDistance >= 0)) return false;
  const Vector3 scale = transform()->lossyScale();
  // A zero scale squashes the box to nothing, and the inverse mapping below would divide by it.
  if (scale.x == 0 || scale.y == 0 || scale.z == 0) return false;

  // Into the box's own space, where it is axis-aligned. The mapping is affine, so the ray
  // parameter t is the same in both spaces: with a unit world direction it is the world distance.
  const Transform& t = *transform();
  const Vector3 o = t.InverseTransformPoint(ray.origin);
  const Vector3 d = t.InverseTransformPoint(ray.origin + dir) - o;

  const float lo[3] = {center.x - std::fabs(size.x) * 0.5f, center.y - std::fabs(size.y) * 0.5f,
                       center.z - std::fabs(size.z) * 0.5f};
  const float hi[3] = {center.x + std::fabs(size.x) * 0.5f, center.y + std::fabs(size.y) * 0.5f,
                       center.z + std::fabs(size.z) * 0.5f};
  const float os[3] = {o.x, o.y, o.z}, ds[3] = {d.x, d.y, d.z};
  float tNear = -std::numeric_limits<float>::infinity();
  float tFar = std::numeric_limits<float>::infinity();
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(ds[i]) < 1e-12f) {
      if (os[i] < lo[i] || os[i] > hi[i]) return false;  // parallel to this slab and outside it
      continue;
    }
    float t0 = (lo[i] - os[i]) / ds[i], t1 = (hi[i] - os[i]) / ds[i];
    if (t0 > t1) std::swap(t0, t1);
    tNear = std::max(tNear, t0);
    tFar = std::min(tFar, t1);
    if (tNear > tFar) return false;
  }
  if (tNear < 0 || tNear > maxDistance) return false;  // behind, inside, or too far
  hit.collider = this;
  hit.distance = tNear;
  hit.point = ray.origin + dir * tNear;
  return true;
}

}  // namespace kg
