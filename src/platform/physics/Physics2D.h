#pragma once
// Probes against the 2D colliders of every open scene.
#include "platform/base/Math.h"

namespace kg {

class Collider2D;

class Physics2D {
 public:
  // The nearest enabled 2D collider on an active object that the ray from `origin` along
  // `direction` touches within `maxDistance`, or null. A direction of (0, 0) makes it a point
  // test at `origin`. Equal distances (every overlap counts as 0) go to the collider created first.
  static Collider2D* Raycast(Vector2 origin, Vector2 direction, float maxDistance);
};

}  // namespace kg
