/*
 * Converts between local and world space and caches world position, rotation and scale. Getters
 * fill a cache on demand by recursing to the root, while changes clear the caches of the whole
 * subtree. World setters convert their value into the parent's space and store it as a local one.
 */
#include "platform/scene/Transform.h"

#include "platform/scene/GameObject.h"

namespace kg {

Transform* Transform::parent() const {
  GameObject* p = owner_->parent();
  return p ? &p->transform() : nullptr;
}

void Transform::SetLocalEulerAngles(Vector3 e) {
  localEuler_ = e;
  localRotation_ = Quaternion::Euler(e);
  // An exact comparison, so LocalToParent skips the rotation only when it would change nothing.
  identityRotation_ = localRotation_.x == 0 && localRotation_.y == 0 && localRotation_.z == 0 &&
                      localRotation_.w == 1;
  Changed();
}

void Transform::MarkStale() {
  stale_ = true;
  valid_ = 0;
  // Goes through Changed, which stops at children already stale.
  for (GameObject* child : owner_->children()) child->transform().Changed();
}

void Transform::Refreshed(uint8_t what) const {
  valid_ |= what;
  // Ancestors are cleared too: one left stale would ignore its next change and this cache would
  // outlive it. The climb can stop at the first fresh one, since those above it are fresh as well.
  for (const Transform* t = this; t && t->stale_; t = t->parent()) t->stale_ = false;
}

Quaternion Transform::rotation() const {
  if (!(valid_ & kRotation)) {
    const Transform* p = parent();
    rotation_ = p ? p->rotation() * localRotation_ : localRotation_;
    Refreshed(kRotation);
  }
  return rotation_;
}

void Transform::SetRotation(Quaternion world) {
  const Transform* p = parent();
  // Removes the parent's rotation from the left, the side on which rotation() applies it.
  SetLocalRotation(p ? p->rotation().Inverse() * world : world);
}

Vector3 Transform::lossyScale() const {
  if (!(valid_ & kScale)) {
    const Transform* p = parent();
    lossyScale_ = p ? Vector3::Scale(p->lossyScale(), localScale_) : localScale_;
    Refreshed(kScale);
  }
  return lossyScale_;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  const Vector3 inParent = LocalToParent(local);
  const Transform* p = parent();
  return p ? p->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  const Transform* p = parent();
  const Vector3 inParent = p ? p->InverseTransformPoint(world) : world;
  // Undoes LocalToParent in reverse: position, rotation, scale. Unrotated at x 1 with scale 2,
  // local 3 maps to 7, and (7 - 1) / 2 gives 3 again.
  const Vector3 unrotated = localRotation_.Inverse() * (inParent - localPosition_);
  // An axis scaled to 0 cannot be inverted and yields 0.
  auto safeDiv = [](float a, float s) { return s != 0 ? a / s : 0.0f; };
  return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y),
          safeDiv(unrotated.z, localScale_.z)};
}

Vector3 Transform::position() const {
  if (!(valid_ & kPosition)) {
    const Transform* p = parent();
    position_ = p ? p->TransformPoint(localPosition_) : localPosition_;
    Refreshed(kPosition);
  }
  return position_;
}

void Transform::SetPosition(Vector3 world) {
  const Transform* p = parent();
  SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

}  // namespace kg
