#pragma once
// A ray in world space and what a cast along it hit.
#include "platform/base/Math.h"

namespace kg {

class Collider;
class GameObject;

struct Ray {
  Vector3 origin;
  Vector3 direction;  // need not be unit length; casts normalise it (a zero direction hits nothing)
  Vector3 GetPoint(float distance) const { return origin + direction.Normalized() * distance; }
};

struct RaycastHit {
  Collider* collider = nullptr;  // null until a cast fills it
  Vector3 point;                 // world point where the ray enters the collider
  float distance = 0;            // world units from the ray's origin to `point`
  GameObject* gameObject() const;
};

}  // namespace kg
