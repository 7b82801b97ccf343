#pragma once
#include "fight/PlayerFightController.h"
#include "platform/base/StaticInstance.h"

// The computer's fighter: attacks on its own cooldown with random blows of a random damage
// within the opponent table's range, and is thrown up in a spinning cyclone when a ChapaKick
// knocks it out.
class OpponentFightController : public PlayerFightController {
  KG_COMPONENT(OpponentFightController)

 public:
  // Set in Awake (the arena's first show); null before and after the scene is freed.
  static inline OpponentFightController* instance = nullptr;

  int currentOpLv = 1;  // the fight always takes level 1, row 0 of the opponent table
  kg::GameObject* cycloneEff = nullptr;

  void Start() override;
  void startHit() override;
  kg::Routine startCDTimer(float delayTime) override;
  void hitEnemy(HitInfo hitInfo) override;

  // A half-turn about the vertical axis in 0.1 s, again and again while cycloneEff shows.
  void KeepRotating();

  float damageMinValue() const { return damageMin; }
  float damageMaxValue() const { return damageMax; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void Inspect(kg::FieldVisitor& v) override;

 protected:
  void OnDeath(HitInfo hitInfo) override;

 private:
  kg::Routine stopAnim();
  kg::Routine restartAnim();

  float damageMin = 0;
  float damageMax = 0;  // a blow draws up to damageMax + 1
  kg::StaticInstance<OpponentFightController> instanceSlot{instance};
};
