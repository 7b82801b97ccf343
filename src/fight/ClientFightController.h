#pragma once
#include "fight/PlayerFightController.h"
#include "platform/base/EmptyOnCopy.h"
#include "platform/base/StaticInstance.h"

class OpponentFightController;

// The player's fighter. A tap opens a 2 s window in which he attacks on his own, as fast as his
// cooldown and the opponent allow; when his next blow would knock the opponent out he throws a
// finishing move in slow motion. He also runs the end of the match on either side: knock-out
// voice, bell, camera move, interstitial, result screen and reward text.
class ClientFightController : public PlayerFightController {
  KG_COMPONENT(ClientFightController)

 public:
  // Set in Awake (the arena's first show); null before and after the scene is freed.
  static inline ClientFightController* instance = nullptr;

  OpponentFightController* target = nullptr;  // the every-frame attack check reads it
  kg::GameObject* powerPunchPostEffect = nullptr;
  kg::GameObject* powerPunchPostEffect2 = nullptr;
  kg::GameObject* screenCam = nullptr;  // the fight camera's object
  kg::GameObject* powerBtn = nullptr;

  void Start() override;
  void startHit() override;
  kg::Routine startCDTimer(float delayTime) override;
  void hitEnemy(HitInfo hitInfo) override;
  void lastHitSlowMotion(HitInfo hitInfo) override;
  void OnWin() override;

  void attackTap();
  void ShowPowerPunchEffect();
  void ShowFinishKickEffect();
  void ShowPowerPunchPostEffect2();
  void customSlowMo(float slowMoTime);
  void OnWinTournament();
  void getPlayerFightData();

  bool canAttackNow() const { return canAttack; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void Inspect(kg::FieldVisitor& v) override;

 protected:
  void OnDeath(HitInfo hitInfo) override;

 private:
  kg::Routine tapExpire();
  kg::Routine slowMoLastHit();
  kg::Routine customSlowLastHit(float slowMoTime);
  kg::Routine hideEffectAfterDelay(kg::GameObject* effect);
  kg::Routine switchCamDelay();
  kg::Routine voiceKODelay(bool isWin);

  // A copy is not attacking.
  kg::EmptyOnCopy<bool> canAttack;
  kg::EmptyOnCopy<kg::RoutineHandle> attackTapCoExpire;
  kg::StaticInstance<ClientFightController> instanceSlot{instance};
};
