#pragma once
// A sphere around `center` (local space). Its world radius is `radius` times the largest
// absolute axis of the lossy scale, so a squashed object keeps a sphere that encloses it.
#include "platform/base/FieldVisitor.h"
#include "platform/physics/Collider.h"

namespace kg {

class SphereCollider : public Collider {
  KG_COMPONENT(SphereCollider)
 public:
  SphereCollider() = default;
  SphereCollider(Vector3 center_, float radius_) : center(center_), radius(radius_) {}
  Vector3 center{0, 0, 0};
  float radius = 0.5f;  // 0 or less hits nothing

  bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) override;
  Vector3 WorldCenter() const override;
  float WorldRadius() const;
  void Inspect(FieldVisitor& v) override {
    v.Field("center", center);
    v.Field("radius", radius);
  }
};

}  // namespace kg
