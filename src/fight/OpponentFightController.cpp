/*
 * Runs the computer's side of the fight: Update waits until both fighters are free, startHit picks
 * a blow and starts the cooldown, and hitEnemy rolls the damage and hands it to the client. Its
 * numbers come from the remote tables, which must be loaded before Start. Its own knock-out
 * reports the client's win and, for one kind of blow, starts a chain of tweens and timed routines
 * that cycloneEff's visibility holds together.
 */
#include "fight/OpponentFightController.h"

#include <stdexcept>
#include <string>

#include "data/RemoteDataController.h"
#include "fight/ClientFightController.h"
#include "platform/base/FieldVisitor.h"
#include "platform/base/Random.h"
#include "platform/motion/Animator.h"
#include "platform/motion/Tween.h"
#include "platform/scene/GameObject.h"

void OpponentFightController::Awake() {
  instanceSlot.Register(this);
}

void OpponentFightController::OnDestroy() {
  instanceSlot.Release();
}

void OpponentFightController::Start() {
  // Set ahead of the base Start so that the value is already in place when that runs.
  startGameDelayTime = 0.5f;
  PlayerFightController::Start();
  currentOpLv = 1;
  RemoteDataController* data = RemoteDataController::instance;
  if (!data)
    throw std::logic_error("OpponentFightController on " + gameObject()->Path() +
                           ": no RemoteDataController has run; the tables must be parsed before "
                           "the arena shows");
  const auto& rows = data->opponentFightData;
  if (rows.empty())
    throw std::invalid_argument(
        "OpponentFightController: the opponent table is empty; the fight reads row 0");
  const DataOpponentFight& row = rows[0];
  // Loaded after the base Start, so the table's values replace whatever cooldown and health were
  // there before.
  attackCD = row.attackCD;
  damageMin = row.damageMin;
  damageMax = row.damageMax;
  baseHP = row.healthPoint;
  healthPoint = baseHP;
}

void OpponentFightController::Update() {
  ClientFightController* client = ClientFightController::instance;
  // The fighter's own isHitting is not tested. What stops a second attack on the next frame is
  // isOnAttackCD, which startHit sets before it returns and startCDTimer clears.
  if (isDead || !client || client->isDead || isStartGameDelay || client->isHitting ||
      isOnAttackCD || isStunned)
    return;
  startHit();
}

void OpponentFightController::startHit() {
  isHitting = true;
  startHittingRandomly();
}

kg::Routine OpponentFightController::startCDTimer(float delayTime) {
  co_await kg::seconds(delayTime);
  isOnAttackCD = false;
}

void OpponentFightController::hitEnemy(HitInfo hitInfo) {
  // A blow that lands after this fighter was knocked out does no damage and shows no effect.
  if (isDead) return;
  // With a range of 5 to 8 the draw runs from 5 up to 9.
  const float blow = kg::Random::Range(damageMin, damageMax + 1);
  // If this blow knocks the client out, its OnDeath runs inside getHit, before the hit effect
  // below is shown.
  if (ClientFightController* client = ClientFightController::instance)
    client->getHit(hitInfo, blow);
  PlayerFightController::hitEnemy(hitInfo);
}

void OpponentFightController::OnDeath(HitInfo hitInfo) {
  // The base goes first, so isDead is already set when the client's OnWin runs.
  PlayerFightController::OnDeath(hitInfo);
  if (ClientFightController* client = ClientFightController::instance) client->OnWin();
  if (hitInfo != HitInfo::ChapaKick) return;
  // By the waits below, the animation freezes at 0.6 s, the cyclone goes at 0.85 s and the
  // animation resumes at 1.05 s. The body rises for 1 s and drops back in 0.2 s, landing after the
  // spin has ended.
  if (cycloneEff) cycloneEff->SetActive(true);
  KeepRotating();
  StartCoroutine(stopAnim());
  kg::GameObject* self = gameObject();
  const float y = self->transform().localPosition().y;
  kg::Tween::LocalMoveY(self, y + 1, 1).OnComplete([self] {
    kg::Tween::LocalMoveY(self, self->transform().localPosition().y - 1, 0.2f);
  });
}

void OpponentFightController::KeepRotating() {
  kg::GameObject* self = gameObject();
  const kg::Vector3 e = self->transform().localEulerAngles();
  kg::Tween::LocalRotate(self, {e.x, e.y - 180, e.z}, 0.1f).OnComplete([this] {
    // Tested only when a half-turn ends, so at least one is made, and the spin can outlast the
    // cyclone by up to 0.1 s.
    if (cycloneEff && cycloneEff->activeInHierarchy()) KeepRotating();
  });
}

kg::Routine OpponentFightController::stopAnim() {
  co_await kg::seconds(0.6);
  if (anim) anim->speed = 0;
  StartCoroutine(restartAnim());
}

kg::Routine OpponentFightController::restartAnim() {
  co_await kg::seconds(0.25);
  if (cycloneEff) cycloneEff->SetActive(false);
  co_await kg::seconds(0.2);
  if (anim) anim->speed = 1;
}

void OpponentFightController::Inspect(kg::FieldVisitor& v) {
  PlayerFightController::Inspect(v);
  v.Field("currentOpLv", currentOpLv);
  v.Field("damageMin", damageMin);
  v.Field("damageMax", damageMax);
  v.Field("cycloneEff", cycloneEff);
}
