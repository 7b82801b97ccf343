#pragma once
#include "fight/HitInfo.h"
#include "platform/scene/Component.h"
#include "platform/time/Routine.h"

namespace kg {
class Animator;
class AudioSource;
class GameObject;
class Image;
}  // namespace kg

// What both fighters share: health and its bar, the flags that gate attacks, the two attack
// patterns and the blows, taking a hit, stun, knock-out and the victory animation. The blow
// clips call back at impact (hitEnemy) and at their end (doneHitting); the reaction clips at
// their end (doneStun). A clip that misses doneHitting leaves the other fighter waiting forever.
class PlayerFightController : public kg::Component {
 public:
  PlayerFightController() = default;
  PlayerFightController(const PlayerFightController&) = default;

  // Scene references below may be null in a partial scene; every use skips a null one.
  kg::Animator* anim = nullptr;
  float baseHP = 0;
  float healthPoint = 0;  // never below 0 after a hit
  float attackCD = 0;     // seconds between the starts of two attacks
  float damage = 0;
  float startGameDelayTime = 0;  // 0.3 client, 0.5 opponent
  bool isStunned = false;
  bool isHitting = false;
  bool isOnAttackCD = false;
  // Also set by the client on the opponent just before the finishing blow lands; the
  // knock-out itself is knockedOut().
  bool isDead = false;
  bool isStartGameDelay = true;
  kg::Image* HPBar = nullptr;
  kg::GameObject* stunnedStars = nullptr;
  kg::AudioSource* audioSource = nullptr;
  kg::AudioSource* audioSource2 = nullptr;
  kg::GameObject* headHitLeftPos = nullptr;
  kg::GameObject* headHitRightPos = nullptr;
  kg::GameObject* stomachHitPos = nullptr;
  kg::GameObject* powerPunchHitPos = nullptr;
  kg::GameObject* hurricaneKickHitPos = nullptr;
  kg::GameObject* roundHouseKickHitPos = nullptr;
  kg::GameObject* normalHitEffect = nullptr;  // templates; their copies end themselves
  kg::GameObject* hardHitEffect = nullptr;
  kg::GameObject* kickHitStomachEffect = nullptr;

  // The start-up: subclasses load their statistics and call this.
  void Start() override {}
  virtual void startHit() = 0;
  // Waits delayTime seconds of game time, then clears isOnAttackCD.
  virtual kg::Routine startCDTimer(float delayTime) = 0;
  // The blow connects; the base spawns its hit effect. Subclasses apply the damage first.
  virtual void hitEnemy(HitInfo hitInfo);
  virtual void lastHitSlowMotion(HitInfo hitInfo) {}
  virtual void OnWin();

  void startHittingWithPattern();
  void startHittingRandomly();
  void kickOnly();
  void FinishHim();
  void rightPunch();
  void leftPunch();
  void kick();
  void stomachPunch();
  void finishChargePunch();
  void finishRoundHouseKick();
  void finishHurricaneKick();
  void finishPunchCombo();

  void doneHitting() { isHitting = false; }
  void doneStun() { isStunned = false; }
  void ShowStunnedStar();

  // Called by the attacker's hitEnemy. A fighter is knocked out once: hits after its
  // knock-out change nothing (a second blow still in flight would otherwise knock it out
  // again and run a second end of match).
  void getHit(HitInfo hitInfo, float damage);
  bool knockedOut() const { return knockedOut_; }
  int attackPatternCounterValue() const { return attackPatternCounter; }

  void Inspect(kg::FieldVisitor& v) override;

 protected:
  virtual void OnDeath(HitInfo hitInfo);
  kg::Routine WinAnim();
  void SetTrigger(const char* trigger);

 private:
  void StartCooldown();
  int attackPatternCounter = 0;  // 0 ... 3
  bool knockedOut_ = false;
};
