#pragma once
// Base of the 2D shapes that 2D probes hit. They live in the world's x-y plane (an interface
// element's world position, for instance) and take part while enabled on an object active in
// the hierarchy.
#include <span>

#include "platform/base/Math.h"
#include "platform/scene/Component.h"

namespace kg {

class Collider2D : public Component {
 public:
  Collider2D() = default;
  Collider2D(const Collider2D&) = default;
  ~Collider2D() override;

  virtual bool OverlapPoint(Vector2 point) const = 0;
  // Distance along the unit direction `dir` from `origin` to where the ray first touches the
  // shape, within `maxDistance`; 0 when `origin` is inside.
  virtual bool Raycast(Vector2 origin, Vector2 dir, float maxDistance, float& distance) const = 0;

  // Final: they keep the set of colliders that probes see.
  void OnEnable() final;
  void OnDisable() final;

  // Every 2D collider that takes part now, in the order they were enabled.
  // Warning: enabling or disabling a collider invalidates the span.
  static std::span<Collider2D* const> Active();
};

}  // namespace kg
