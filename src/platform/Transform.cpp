/*
 * Converts positions, rotations and scales between local and world space by recursing up the
 * parent chain. No world value is stored, so a change to an ancestor shows in the next read.
 * Setters turn the world value into the parent's space and store only that.
 */
#include "platform/Transform.h"

#include "platform/GameObject.h"

namespace kg {

Transform* Transform::parent() const {
  GameObject* p = owner_->parent();
  return p ? &p->transform() : nullptr;
}

Quaternion Transform::rotation() const {
  const Transform* p = parent();
  return p ? p->rotation() * localRotation() : localRotation();
}

void Transform::SetRotation(Quaternion world) {
  const Transform* p = parent();
  // Undoes the parent's world rotation, because world = parent * local; the order matters, as
  // quaternion products do not commute.
  SetLocalRotation(p ? p->rotation().Inverse() * world : world);
}

Vector3 Transform::lossyScale() const {
  const Transform* p = parent();
  return p ? Vector3::Scale(p->lossyScale(), localScale_) : localScale_;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  const Vector3 inParent = localPosition_ + localRotation() * Vector3::Scale(localScale_, local);
  const Transform* p = parent();
  return p ? p->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  const Transform* p = parent();
  const Vector3 inParent = p ? p->InverseTransformPoint(world) : world;
  const Vector3 unrotated = localRotation().Inverse() * (inParent - localPosition_);
  // An axis scaled to 0 has no inverse, so it maps to 0 instead of infinity or NaN.
  auto safeDiv = [](float a, float s) { return s != 0 ? a / s : 0.0f; };
  return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y),
          safeDiv(unrotated.z, localScale_.z)};
}

Vector3 Transform::position() const {
  const Transform* p = parent();
  // localPosition_ is already in the parent's space, so this object's own rotation and scale stay
  // out.
  return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 world) {
  const Transform* p = parent();
  localPosition_ = p ? p->InverseTransformPoint(world) : world;
}

}  // namespace kg
