#pragma once
// Position, rotation and scale of a GameObject, local to its parent. World values compose the
// parent chain: world = parent.world * (T(local position) * R(local rotation) * S(local scale)).
//
// The world position, rotation and scale are kept once worked out and worked out again only
// after something up the chain changed: a change marks the transform and everything below it
// stale. The cached values are the very numbers the chain gives, so reading them never differs
// from composing the chain afresh.
#include <cstdint>

#include "platform/base/Math.h"

namespace kg {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    Changed();
  }
  // Euler angles in degrees, as set (not re-derived from the rotation, so 270 stays 270).
  Vector3 localEulerAngles() const { return localEuler_; }
  void SetLocalEulerAngles(Vector3 e);
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion q) { SetLocalEulerAngles(q.ToEuler()); }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s) {
    localScale_ = s;
    Changed();
  }

  Vector3 position() const;
  void SetPosition(Vector3 world);
  Quaternion rotation() const;
  void SetRotation(Quaternion world);
  Vector3 eulerAngles() const { return rotation().ToEuler(); }
  void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
  // Product of the scales up the chain (exact for unrotated chains, which is all the game uses).
  Vector3 lossyScale() const;

  // Maps a point from this transform's local space to world space and back.
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;

  Transform* parent() const;
  GameObject* gameObject() const { return owner_; }

  // Called by GameObject when the object moved to another parent.
  void ParentChanged() { Changed(); }

 private:
  enum Cached : uint8_t { kPosition = 1, kRotation = 2, kScale = 4 };
  void Changed() {
    // A stale transform has a stale subtree already (see MarkStale).
    if (!stale_) MarkStale();
  }
  void MarkStale();
  // Called after filling a cache: this transform and the stale ones above it are no longer
  // stale, so the next change up the chain marks this subtree again.
  void Refreshed(uint8_t what) const;
  // The local map alone: rotation skipped when there is none (it would return the point as is).
  Vector3 LocalToParent(Vector3 local) const {
    const Vector3 scaled = Vector3::Scale(localScale_, local);
    return localPosition_ + (identityRotation_ ? scaled : localRotation_ * scaled);
  }

  GameObject* owner_;
  Vector3 localPosition_{};
  Vector3 localEuler_{};
  Vector3 localScale_{1, 1, 1};
  Quaternion localRotation_{};
  bool identityRotation_ = true;
  // Stale: this transform and every one below it have no valid cached value. Kept so that a
  // change to a transform whose subtree is stale already costs nothing.
  mutable bool stale_ = true;
  mutable uint8_t valid_ = 0;  // Cached bits
  mutable Vector3 position_{};
  mutable Quaternion rotation_{};
  mutable Vector3 lossyScale_{1, 1, 1};
};

}  // namespace kg
