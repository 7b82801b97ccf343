/*
 * Drives the client's side of a fight. Taps open a short window in which Update may start a blow;
 * startHit then picks an ordinary pattern or the finisher by comparing the opponent's health with
 * the client's damage. Start takes the fighter's numbers from the parsed tables, so those must be
 * filled first. When the fight ends, OnWin or OnDeath starts timed coroutines that lead through
 * voice, bell and camera to the result screen.
 */
#include "fight/ClientFightController.h"

#include <stdexcept>
#include <string>

#include "clients/ClientsController.h"
#include "data/RemoteDataController.h"
#include "fight/FightSceneController.h"
#include "fight/OpponentFightController.h"
#include "frame/AudioManager.h"
#include "gym/GymController.h"
#include "platform/base/FieldVisitor.h"
#include "platform/motion/Animator.h"
#include "platform/motion/Tween.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Widgets.h"
#include "services/AdmodController.h"
#include "services/SendEventFirebase.h"

namespace {

// The closing shot, shared by both endings: after a win the camera glides to it, after a loss it
// is placed there at once.
constexpr kg::Vector3 kClosingCamPosition{0.47f, 2.58f, -3};
constexpr kg::Vector3 kClosingCamEuler{20, 180, 0};

}  // namespace

void ClientFightController::Awake() {
  instanceSlot.Register(this);
}

void ClientFightController::OnDestroy() {
  instanceSlot.Release();
}

void ClientFightController::Start() {
  // Set ahead of the base Start, so the client's own delay is already in place when that runs.
  startGameDelayTime = 0.3f;
  PlayerFightController::Start();
  getPlayerFightData();
}

void ClientFightController::getPlayerFightData() {
  RemoteDataController* data = RemoteDataController::instance;
  if (!data)
    throw std::logic_error("ClientFightController on " + gameObject()->Path() +
                           ": no RemoteDataController has run; the tables must be parsed before "
                           "the arena shows");
  const auto& rows = data->playerFightData;
  // TableValidator demands the same minimum; it is tested again because rows[2] below has no range
  // check of its own.
  if (rows.size() < 3)
    throw std::invalid_argument("ClientFightController: the player-fight table has " +
                                std::to_string(rows.size()) +
                                " rows; the fight reads damage of row 2, so it needs at least 3");
  damage = rows[2].damage;
  attackCD = rows[0].attackCD;
  baseHP = rows[0].healthPoint;
  healthPoint = baseHP;
}

// Each tap restarts the two-second window. Without stopping the old timer, taps at 0 s and 1.5 s
// would close the window at 2 s instead of 3.5 s.
void ClientFightController::attackTap() {
  canAttack = true;
  StopCoroutine(attackTapCoExpire);
  attackTapCoExpire = StartCoroutine(tapExpire());
}

kg::Routine ClientFightController::tapExpire() {
  co_await kg::seconds(2);
  canAttack = false;
}

void ClientFightController::Update() {
  // Every condition must clear in the same frame, including the opponent having finished its own
  // blow. Because canAttack outlasts the tap, a tap made during the cooldown still leads to a blow
  // if the cooldown ends within the window.
  if (isDead || !target || target->isDead || isStartGameDelay || !canAttack || target->isHitting ||
      isOnAttackCD || isStunned)
    return;
  startHit();
}

void ClientFightController::startHit() {
  isHitting = true;
  OpponentFightController* opponent = OpponentFightController::instance;
  // The finisher is chosen when this blow would use up the remaining health: with damage 10,
  // health 11 gets a pattern and health 10 gets FinishHim.
  if (opponent && opponent->healthPoint > damage)
    startHittingWithPattern();
  else
    FinishHim();
}

// Only clears the flag, so whoever starts this timer has to set isOnAttackCD as well.
kg::Routine ClientFightController::startCDTimer(float delayTime) {
  co_await kg::seconds(delayTime);
  isOnAttackCD = false;
}

void ClientFightController::hitEnemy(HitInfo hitInfo) {
  if (OpponentFightController* opponent = OpponentFightController::instance)
    opponent->getHit(hitInfo, damage);
  PlayerFightController::hitEnemy(hitInfo);
}

void ClientFightController::lastHitSlowMotion(HitInfo) {
  OpponentFightController* opponent = OpponentFightController::instance;
  // Looks ahead to the coming blow as startHit does, so healthPoint must not yet have lost this
  // damage. With damage 10 and health 15 it returns; tested after the deduction, the remaining 5
  // would count as a last hit.
  if (!opponent || opponent->healthPoint > damage) return;
  // At once, so a blow the opponent still has under way lands on nothing.
  opponent->isDead = true;
  StartCoroutine(slowMoLastHit());
}

kg::Routine ClientFightController::slowMoLastHit() {
  co_await kg::seconds(0.1);
  kg::Time::SetTimeScale(0.1f);
  AudioManager::PlayEffect(EffectSound::SlowMotion);
  // Waits run on game time, so at a scale of 0.1 these 0.06 s last about 0.6 s for the player.
  co_await kg::seconds(0.06);
  kg::Time::SetTimeScale(1);
}

// slowMoTime is counted in slowed game time: 0.05 lasts about half a second on screen.
void ClientFightController::customSlowMo(float slowMoTime) {
  kg::Time::SetTimeScale(0.1f);
  StartCoroutine(customSlowLastHit(slowMoTime));
}

kg::Routine ClientFightController::customSlowLastHit(float slowMoTime) {
  co_await kg::seconds(slowMoTime);
  kg::Time::SetTimeScale(1);
}

void ClientFightController::ShowPowerPunchEffect() {
  if (!powerPunchPostEffect) return;
  powerPunchPostEffect->SetActive(true);
  StartCoroutine(hideEffectAfterDelay(powerPunchPostEffect));
}

// Reuses the power-punch effect object, mirrored and moved for the kick. The sign is flipped from
// the current scale, so a second call would turn it back.
void ClientFightController::ShowFinishKickEffect() {
  if (!powerPunchPostEffect) return;
  kg::Transform& t = powerPunchPostEffect->transform();
  const kg::Vector3 s = t.localScale();
  t.SetLocalScale({-s.x, s.y, s.z});
  t.SetLocalPosition({-0.63f, 0, 0.42f});
  powerPunchPostEffect->SetActive(true);
  StartCoroutine(hideEffectAfterDelay(powerPunchPostEffect));
}

void ClientFightController::ShowPowerPunchPostEffect2() {
  if (!powerPunchPostEffect2) return;
  powerPunchPostEffect2->SetActive(true);
  StartCoroutine(hideEffectAfterDelay(powerPunchPostEffect2));
}

// The effect must outlive the wait, which slow motion stretches because it counts game time.
kg::Routine ClientFightController::hideEffectAfterDelay(kg::GameObject* effect) {
  co_await kg::seconds(2);
  effect->SetActive(false);
}

void ClientFightController::OnWinTournament() {
  if (ClientsController* clients = ClientsController::instance) clients->SetNextClient();
}

// Starts two timelines together: the camera begins to move at 1.8 s and arrives at 3.3 s, ahead of
// the result screen at 5 s.
void ClientFightController::OnWin() {
  if (powerBtn) powerBtn->SetActive(false);
  PlayerFightController::OnWin();
  StartCoroutine(switchCamDelay());
  StartCoroutine(voiceKODelay(true));
  SendEventFirebase::SendEvent_game_win(GymController::CharacterIsSmall() ? "small" : "big");
  FightSceneController* scene = FightSceneController::instance;
  if (scene) scene->setTapAbility(false);
  if (scene && scene->rewardTxt)
    scene->rewardTxt->text = GymController::CharacterIsSmall() ? "500" : "1000";
}

void ClientFightController::OnDeath(HitInfo hitInfo) {
  if (powerBtn) powerBtn->SetActive(false);
  PlayerFightController::OnDeath(hitInfo);
  // The client's death is what tells the opponent it has won.
  if (OpponentFightController* opponent = OpponentFightController::instance) opponent->OnWin();
  StartCoroutine(voiceKODelay(false));
  FightSceneController* scene = FightSceneController::instance;
  if (scene && scene->rewardTxt)
    scene->rewardTxt->text = GymController::CharacterIsSmall() ? "200" : "150";
}

kg::Routine ClientFightController::switchCamDelay() {
  co_await kg::seconds(1.8);
  if (!screenCam) co_return;
  // Both tweens start together; the turn ends after 1 s and the move half a second later.
  kg::Tween::LocalMove(screenCam, kClosingCamPosition, 1.5f).SetEase(kg::Ease::OutQuad);
  kg::Tween::LocalRotate(screenCam, kClosingCamEuler, 1).SetEase(kg::Ease::OutQuad);
}

// Shared by both endings. The waits add up: voice at 1 s, bell at 3 s, and the interstitial
// request, result sound and result screen at 5 s.
kg::Routine ClientFightController::voiceKODelay(bool isWin) {
  co_await kg::seconds(1);
  if (AudioManager::Instance) AudioManager::Instance->playFightSound(SoundName::VoiceKO);
  co_await kg::seconds(2);
  if (AudioManager::Instance) AudioManager::Instance->playerOtherFightSound(SoundName::Bell);
  co_await kg::seconds(2);
  if (AdmodController::instance) AdmodController::instance->ShowInterstitial();
  AudioManager::PlayResult(isWin);
  FightSceneController* scene = FightSceneController::instance;
  if (isWin) {
    if (anim) anim->SetTrigger("WinResult");
    if (scene) scene->showResultScreen(true, !GymController::CharacterIsSmall());
  } else {
    if (anim) anim->SetTrigger("LoseResult");
    if (scene) scene->showResultScreen(false, false);
    // OnDeath does not start switchCamDelay, so the camera is put in its closing place here,
    // together with the result screen.
    if (screenCam) {
      screenCam->transform().SetLocalPosition(kClosingCamPosition);
      screenCam->transform().SetLocalEulerAngles(kClosingCamEuler);
    }
  }
}

void ClientFightController::Inspect(kg::FieldVisitor& v) {
  PlayerFightController::Inspect(v);
  v.Field("target", target);
  v.Field("powerPunchPostEffect", powerPunchPostEffect);
  v.Field("powerPunchPostEffect2", powerPunchPostEffect2);
  v.Field("screenCam", screenCam);
  v.Field("powerBtn", powerBtn);
  v.Field("canAttack", canAttack);
}
