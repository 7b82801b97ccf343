#pragma once

#include "platform/time/Routine.h"
#include "ui/BehaviorController.h"

// An element that slides in 210 units to the left, nameMoveDelayTime seconds after nameMove.
class GamePlayUIController : public BehaviorController {
  KG_COMPONENT(GamePlayUIController)

 public:
  float nameMoveDelayTime = 1;  // seconds of scaled game time before the slide
  float moveDur = 1;            // kept as scene data; the slide always takes 0.5 s

  void nameMove();

  void Inspect(kg::FieldVisitor& v) override;

 private:
  kg::Routine slideIn();
};
