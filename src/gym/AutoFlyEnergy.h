#pragma once

#include <vector>

#include "platform/base/EmptyOnCopy.h"
#include "platform/base/Math.h"
#include "platform/motion/Ease.h"
#include "platform/scene/Component.h"
#include "platform/time/Routine.h"

// The flying bonus: flies its path every 15 s; a press whose camera ray hits `layer` opens
// the HUD's bonus popup.
class AutoFlyEnergy : public kg::Component {
  KG_COMPONENT(AutoFlyEnergy)

 public:
  // Handle of the path tween, made in Start; kept so it can be restarted. A copy makes its own.
  kg::EmptyOnCopy<int> energy;
  kg::Vector3 firstPos{};
  // Physics mask a press must hit. Keep only the flying object on these layers: any collider
  // there counts as a hit.
  int layer = 0;

  // The path, as scene data: world points after the start, the flight's length and curve,
  // and whether it flies at once or waits for the first 15-s tick.
  std::vector<kg::Vector3> pathPoints;
  float pathDuration = 6;
  kg::Ease pathEase = kg::Ease::Linear;
  bool pathAutoPlay = false;

  void interactionMovingPath(bool isPlay);
  void goBackToFirstPos();

  void Start() override;
  void Update() override;
  void Inspect(kg::FieldVisitor& v) override;

 private:
  kg::Routine FlyLoop();
  kg::EmptyOnCopy<kg::RoutineHandle> flyLoop;
};
