#pragma once
// Position, rotation and scale of a GameObject, local to its parent. World values compose the
// parent chain: world = parent.world * (T(local position) * R(local rotation) * S(local scale)).
#include "platform/Math.h"

namespace kg {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}

  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p) { localPosition_ = p; }
  // Euler angles in degrees, as set (not re-derived from the rotation, so 270 stays 270).
  Vector3 localEulerAngles() const { return localEuler_; }
  void SetLocalEulerAngles(Vector3 e) { localEuler_ = e; }
  Quaternion localRotation() const { return Quaternion::Euler(localEuler_); }
  void SetLocalRotation(Quaternion q) { localEuler_ = q.ToEuler(); }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s) { localScale_ = s; }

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

 private:
  GameObject* owner_;
  Vector3 localPosition_{};
  Vector3 localEuler_{};
  Vector3 localScale_{1, 1, 1};
};

}  // namespace kg
