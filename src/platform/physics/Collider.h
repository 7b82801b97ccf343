#pragma once
// Base of the 3D shapes that physics rays and pointer presses hit. A collider takes part while
// it is enabled on an object active in the hierarchy; its shape follows the object's transform
// (position, rotation and lossy scale) at the moment of the cast.
#include <span>

#include "platform/base/Ray.h"
#include "platform/scene/Component.h"

namespace kg {

class Collider : public Component {
 public:
  Collider() = default;
  Collider(const Collider&) = default;
  ~Collider() override;

  // True when `ray` enters the shape within `maxDistance` (world units from the ray's origin);
  // fills `hit`. A ray that starts inside the shape does not hit it, as a camera inside a wall
  // does not see the wall.
  virtual bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) = 0;
  // World position of the shape's centre (where a script's tap aims).
  virtual Vector3 WorldCenter() const = 0;

  // Final: they keep the set of colliders that casts see.
  void OnEnable() final;
  void OnDisable() final;

  // Every collider that takes part now, in the order they were enabled.
  // Warning: enabling or disabling a collider invalidates the span.
  static std::span<Collider* const> Active();
};

}  // namespace kg
