/*
 * Tests points and rays against a box by moving them into the object's local space, where its
 * edges follow the axes. Both queries go through ToLocal and report no hit when it fails.
 */
#include "platform/physics/BoxCollider2D.h"

#include <cmath>
#include <limits>
#include <utility>

#include "platform/scene/GameObject.h"

namespace kg {

bool BoxCollider2D::ToLocal(Vector2 world, Vector2& local) const {
  const Transform& t = *transform();
  const Vector3 s = t.lossyScale();
  // A zero x or y scale leaves no inverse to map the point with.
  if (s.x == 0 || s.y == 0) return false;
  // At the object's own depth, so a tilt about x or y does not shift the point.
  const Vector3 p = t.InverseTransformPoint({world.x, world.y, t.position().z});
  local = {p.x, p.y};
  return true;
}

bool BoxCollider2D::OverlapPoint(Vector2 point) const {
  Vector2 p;
  if (!ToLocal(point, p)) return false;
  const float hx = std::fabs(size.x) * 0.5f, hy = std::fabs(size.y) * 0.5f;
  // Points on an edge count as inside.
  return std::fabs(p.x - offset.x) <= hx && std::fabs(p.y - offset.y) <= hy;
}

bool BoxCollider2D::Raycast(Vector2 origin, Vector2 dir, float maxDistance, float& distance) const {
  if (OverlapPoint(origin)) {
    distance = 0;
    return true;
  }
  Vector2 o, tip;
  // dir is not normalized here, so distance and maxDistance count in lengths of dir, which are
  // world units only for a unit vector.
  if (!ToLocal(origin, o) || !ToLocal(origin + dir, tip)) return false;
  // Affine map: the parameter along the ray is the same in both spaces.
  const Vector2 d = tip - o;
  const float lo[2] = {offset.x - std::fabs(size.x) * 0.5f, offset.y - std::fabs(size.y) * 0.5f};
  const float hi[2] = {offset.x + std::fabs(size.x) * 0.5f, offset.y + std::fabs(size.y) * 0.5f};
  const float os[2] = {o.x, o.y}, ds[2] = {d.x, d.y};
  float tNear = -std::numeric_limits<float>::infinity();
  float tFar = std::numeric_limits<float>::infinity();
  for (int i = 0; i < 2; ++i) {
    if (std::fabs(ds[i]) < 1e-12f) {
      // Parallel to this pair of edges and outside them; a zero direction from outside the box
      // also ends here.
      if (os[i] < lo[i] || os[i] > hi[i]) return false;
      continue;
    }
    float t0 = (lo[i] - os[i]) / ds[i], t1 = (hi[i] - os[i]) / ds[i];
    // For edges -1 and 1, an origin at 3 and direction -1, t0 is 4 and t1 is 2; swapping makes t0
    // the entry.
    if (t0 > t1) std::swap(t0, t1);
    tNear = std::max(tNear, t0);
    tFar = std::min(tFar, t1);
    if (tNear > tFar) return false;
  }
  // A negative entry means the box lies behind the origin.
  if (tNear < 0 || tNear > maxDistance) return false;
  distance = tNear;
  return true;
}

}  // namespace kg
