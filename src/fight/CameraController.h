#pragma once
#include "frame/SingletonComponent.h"

// On the fight camera: shakes it when a fighter takes a hit. Reached through
// SingletonComponent<CameraController>::Instance().
class CameraController : public SingletonComponent<CameraController> {
  KG_COMPONENT(CameraController)

 public:
  // 0.5 s, strength 0.08, vibrato 10, randomness 90, fading out.
  void Shake();
};
