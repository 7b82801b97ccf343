/*
 * Scans the active 2D colliders for the nearest one touched, by overlap or by ray depending on the
 * direction's length.
 */
#include "platform/physics/Physics2D.h"

#include <cmath>

#include "platform/physics/Collider2D.h"

namespace kg {

Collider2D* Physics2D::Raycast(Vector2 origin, Vector2 direction, float maxDistance) {
  const float len = std::sqrt(direction.x * direction.x + direction.y * direction.y);
  // Negated so that a NaN length also becomes a point test and never reaches the division below.
  const bool pointTest = !(len > 1e-12f);
  const Vector2 dir = pointTest ? Vector2{} : direction * (1.0f / len);
  Collider2D* best = nullptr;
  float bestDistance = 0;
  for (Collider2D* c : Collider2D::Active()) {
    if (!c->isActiveAndEnabled()) continue;
    float d = 0;
    if (pointTest ? !c->OverlapPoint(origin) : !c->Raycast(origin, dir, maxDistance, d)) continue;
    if (!best || d < bestDistance || (d == bestDistance && c->sequence() < best->sequence())) {
      best = c;
      bestDistance = d;
    }
  }
  return best;
}

}  // namespace kg
