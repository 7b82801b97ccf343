/*
 * Turns hits into camera shakes, with the strength chosen by the kind of blow, and keeps one tween
 * at a time.
 */
#include "fight/CameraController.h"

#include "platform/motion/Tween.h"

void CameraController::Shake() {
  ShakeBy(kStrength);
}

void CameraController::Shake(HitInfo hitInfo) {
  ShakeBy(IsBig(hitInfo) ? kBigStrength : kStrength);
}

bool CameraController::IsBig(HitInfo hitInfo) {
  return hitInfo == HitInfo::PowerPunch || hitInfo == HitInfo::HurricaneKick ||
         hitInfo == HitInfo::ChapaKick;
}

bool CameraController::shaking() const {
  // The id is 0 until the first shake and is kept after a shake ends, so IsActive has to decide.
  return tween_ != 0 && kg::Tween::IsActive(tween_);
}

void CameraController::ShakeBy(float strength) {
  kg::Transform& t = *transform();
  if (shaking()) {
    kg::Tween::Kill(tween_);
    t.SetPosition(rest_);
  } else {
    rest_ = t.position();
  }
  tween_ = kg::Tween::ShakePosition(gameObject(), kSeconds, strength, 10, 90, true).Id();
}
