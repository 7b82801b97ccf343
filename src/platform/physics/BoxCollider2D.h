#pragma once
// A rectangle around the object's world position: `offset` and `size` are in local units,
// scaled by the lossy scale and turned with the object about z.
#include "platform/base/FieldVisitor.h"
#include "platform/physics/Collider2D.h"

namespace kg {

class BoxCollider2D : public Collider2D {
  KG_COMPONENT(BoxCollider2D)
 public:
  BoxCollider2D() = default;
  BoxCollider2D(Vector2 offset_, Vector2 size_) : offset(offset_), size(size_) {}
  Vector2 offset{0, 0};
  Vector2 size{1, 1};  // full edge lengths

  bool OverlapPoint(Vector2 point) const override;
  bool Raycast(Vector2 origin, Vector2 dir, float maxDistance, float& distance) const override;
  void Inspect(FieldVisitor& v) override {
    v.Field("offset", offset);
    v.Field("size", size);
  }

 private:
  // Maps a world point into the box's local x-y (false when the scale squashes the box flat).
  bool ToLocal(Vector2 world, Vector2& local) const;
};

}  // namespace kg
