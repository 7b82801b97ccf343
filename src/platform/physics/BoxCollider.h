#pragma once
// A box in the object's local space: `center` and `size` are scaled by the transform chain and
// turned with it, so the box stays oriented with its object.
#include "platform/base/FieldVisitor.h"
#include "platform/physics/Collider.h"

namespace kg {

class BoxCollider : public Collider {
  KG_COMPONENT(BoxCollider)
 public:
  BoxCollider() = default;
  BoxCollider(Vector3 center_, Vector3 size_) : center(center_), size(size_) {}
  Vector3 center{0, 0, 0};
  Vector3 size{1, 1, 1};  // full edge lengths; a zero edge makes a flat box that rays still hit

  bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) override;
  Vector3 WorldCenter() const override;
  void Inspect(FieldVisitor& v) override {
    v.Field("center", center);
    v.Field("size", size);
  }
};

}  // namespace kg
