#pragma once
#include "fight/HitInfo.h"
#include "frame/SingletonComponent.h"
#include "platform/base/Math.h"

// On the fight camera: shakes it when a fighter takes a hit. Reached through
// SingletonComponent<CameraController>::Instance().
class CameraController : public SingletonComponent<CameraController> {
  KG_COMPONENT(CameraController)

 public:
  // 0.5 s, strength 0.08, vibrato 10, randomness 90, fading out.
  void Shake();
  // A power blow (PowerPunch, HurricaneKick, ChapaKick) shakes with kBigStrength, which moves the
  // arena by some 50 canvas units on a 9:16 screen: 0.08 is about 12, and with the whole world
  // moving together nobody sees that. Any other blow shakes as Shake() does.
  void Shake(HitInfo hitInfo);

  static constexpr float kSeconds = 0.5f;
  static constexpr float kStrength = 0.08f;
  static constexpr float kBigStrength = 0.3f;
  static bool IsBig(HitInfo hitInfo);

  // Where the camera rests between shakes: a blow landing during a shake starts the next one
  // from there, not from wherever the last one had carried the camera, so overlapping shakes
  // (blows come every 0.3 s, a shake lasts 0.5 s) never walk the camera away.
  bool shaking() const;
  kg::Vector3 restPosition() const { return rest_; }

 private:
  void ShakeBy(float strength);
  int tween_ = 0;
  kg::Vector3 rest_;
};
