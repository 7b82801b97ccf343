/*
 * Runs the opening of a fight as two coroutines side by side. One plays the announcement and then
 * enables screen taps; the other waits and starts a release timer for each fighter present.
 * ClientFightController::Update does nothing until its timer has cleared isStartGameDelay.
 */
#include "fight/AutoFightController.h"

#include "fight/ClientFightController.h"
#include "fight/FightSceneController.h"
#include "fight/OpponentFightController.h"
#include "frame/AudioManager.h"
#include "platform/base/FieldVisitor.h"

void AutoFightController::Start() {
  instanceSlot.Register(this);
  StartCoroutine(fightStartDelay());
  StartCoroutine(announceRoundStart());
}

void AutoFightController::OnDestroy() {
  instanceSlot.Release();
}

kg::Routine AutoFightController::fightStartDelay() {
  co_await kg::seconds(delayBeforeStartFight);
  startAutoFight();
}

kg::Routine AutoFightController::announceRoundStart() {
  co_await kg::seconds(2.8);
  // A missing AudioManager only silences the cue; the waits and the enabling of taps still go
  // ahead.
  if (AudioManager::Instance) AudioManager::Instance->playFightSound(SoundName::VoiceFight);
  co_await kg::seconds(0.8);
  if (AudioManager::Instance) AudioManager::Instance->playerOtherFightSound(SoundName::Bell);
  if (FightSceneController::instance) FightSceneController::instance->setTapAbility(true);
}

void AutoFightController::startAutoFight() {
  // The fighters' own startGameDelayTime values, 0.3 and 0.5.
  if (ClientFightController::instance)
    StartCoroutine(startGame(0.3f, ClientFightController::instance));
  if (OpponentFightController::instance)
    StartCoroutine(startGame(0.5f, OpponentFightController::instance));
}

kg::Routine AutoFightController::startGame(float delayTime, PlayerFightController* player) {
  // The pointer is held across the wait, so the fighter must still exist when it ends.
  co_await kg::seconds(delayTime);
  player->isStartGameDelay = false;
}

void AutoFightController::Inspect(kg::FieldVisitor& v) {
  v.Field("delayBeforeStartFight", delayBeforeStartFight);
}
