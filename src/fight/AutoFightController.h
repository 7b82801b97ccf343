#pragma once
#include "platform/base/StaticInstance.h"
#include "platform/scene/Component.h"
#include "platform/time/Routine.h"

class PlayerFightController;

// Inside the arena: when the arena first shows it announces the fight (referee at 2.8 s, bell
// and screen taps at 3.6 s) and releases the client at 4.3 s and the opponent at 4.5 s.
class AutoFightController : public kg::Component {
  KG_COMPONENT(AutoFightController)

 public:
  // Set when the component first runs; null before and after the scene is freed.
  static inline AutoFightController* instance = nullptr;

  void startAutoFight();
  // Waits delayTime seconds of game time, then clears the fighter's isStartGameDelay.
  kg::Routine startGame(float delayTime, PlayerFightController* player);

  void Start() override;
  void OnDestroy() override;
  void Inspect(kg::FieldVisitor& v) override;

 private:
  kg::Routine fightStartDelay();
  kg::Routine announceRoundStart();

  float delayBeforeStartFight = 4;
  kg::StaticInstance<AutoFightController> instanceSlot{instance};
};
