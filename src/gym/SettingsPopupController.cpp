/*
 * Runs the two settings switches, and every change to one takes the same route. The start-up load,
 * the taps and the follow calls all end in the two-argument musicInteract or soundInteract, which
 * leaves the looks to Apply, then sets the volume and writes the key. The on flags are changed by
 * the callers, not on that route. The lock flags are cleared by the callers and set again in
 * Apply, when the knob's move completes or at once if there is no knob.
 */
#include "gym/SettingsPopupController.h"

#include "frame/AudioManager.h"
#include "frame/SaveKeys.h"
#include "gym/DataManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Application.h"
#include "platform/base/FieldVisitor.h"
#include "platform/base/Log.h"
#include "platform/motion/Tween.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Widgets.h"

namespace {

constexpr float kTapMove = 0.3f;

}  // namespace

void SettingsPopupController::Start() {
  // Only a stored 0 reads as on. The calls below write the state back as 0 or 1, so a stored 5
  // counts as off and becomes 1.
  isMusicOn = SaveKeys::Read(SaveKeys::musicState) == 0;
  isSoundOn = SaveKeys::Read(SaveKeys::soundState) == 0;
  musicInteract(isMusicOn, 0);
  soundInteract(isSoundOn, 0);
}

void SettingsPopupController::musicInteract() {
  if (!canInteractMusic) return;
  // Lock before the move: without a knob, Apply unlocks at once, and a lock taken after it would
  // never be lifted.
  canInteractMusic = false;
  musicInteract(!isMusicOn, kTapMove);
  isMusicOn = !isMusicOn;
}

void SettingsPopupController::soundInteract() {
  if (!canInteractSound) return;
  canInteractSound = false;
  soundInteract(!isSoundOn, kTapMove);
  isSoundOn = !isSoundOn;
}

void SettingsPopupController::FollowMusic(bool turnOn) {
  // A switch already in that state is left alone, so a move under way towards it is not restarted.
  if (turnOn == isMusicOn) return;
  canInteractMusic = false;
  musicInteract(turnOn, kTapMove);
  isMusicOn = turnOn;
}

void SettingsPopupController::FollowSound(bool turnOn) {
  if (turnOn == isSoundOn) return;
  canInteractSound = false;
  soundInteract(turnOn, kTapMove);
  isSoundOn = turnOn;
}

void SettingsPopupController::Apply(const Switch& s, bool turnOn, float timeMove) {
  // Turning on hides the off label now and shows the on label when the knob arrives, so the two
  // are not shown together during the move.
  SetShown(turnOn ? s.offTxt : s.onTxt, false);
  bool* canInteract = s.canInteract;
  if (s.knob) {
    // The completion captures copies of these pointers because `s` is a temporary of the caller
    // and is gone before the move ends.
    kg::GameObject* onTxt = s.onTxt;
    kg::GameObject* offTxt = s.offTxt;
    // Only the latest move may finish: an older one would pull the knob back to its end. The
    // completion reaches this component's flag; the knob's tween dies with the knob, which is
    // part of this popup and goes with it.
    kg::Tween::Kill(*s.tween);
    *s.tween = kg::Tween::LocalMoveX(s.knob->gameObject(), turnOn ? posLeftRight.y : posLeftRight.x,
                                     timeMove)
                   .OnComplete([onTxt, offTxt, turnOn, canInteract] {
                     SetShown(turnOn ? onTxt : offTxt, true);
                     *canInteract = true;
                   })
                   .Id();
  } else {
    SetShown(turnOn ? s.onTxt : s.offTxt, true);
    *canInteract = true;
  }
  if (s.track) s.track->sprite = turnOn ? shapeOn : shapeOff;
  if (s.knob) s.knob->sprite = turnOn ? btnOn : btnOff;
}

void SettingsPopupController::musicInteract(bool turnOn, float timeMove) {
  // The values follow the order of Switch's members. Knob and track share a type, so swapping them
  // would still compile.
  Apply({btnMusic, shapeMusic, musicOnTxt, musicOffTxt, &canInteractMusic, &musicTween.value()},
        turnOn, timeMove);
  // A missing source costs only the volume change; the key is still written.
  if (AudioManager::Instance && AudioManager::Instance->idleBGMSource)
    AudioManager::Instance->idleBGMSource->SetVolume(turnOn ? 1.f : 0.f);
  else
    kg::Log::Warning(
        "SettingsPopupController.musicInteract: no gym music source (AudioManager."
        "idleBGMSource) to switch");
  SaveKeys::Write(SaveKeys::musicState, turnOn ? 0 : 1);
}

void SettingsPopupController::soundInteract(bool turnOn, float timeMove) {
  Apply({btnSound, shapeSound, soundOnTxt, soundOffTxt, &canInteractSound, &soundTween.value()},
        turnOn, timeMove);
  kg::AudioListener::SetVolume(turnOn ? 1.f : 0.f);
  SaveKeys::Write(SaveKeys::soundState, turnOn ? 0 : 1);
}

void SettingsPopupController::QuitGame() {
  if (DataManager::Instance)
    DataManager::Instance->SaveData();
  else
    kg::Log::Error("SettingsPopupController.QuitGame: no DataManager; quitting without a save");
  kg::Application::Quit();
}

void SettingsPopupController::Inspect(kg::FieldVisitor& v) {
  v.Field("posLeftRight", posLeftRight);
  v.Field("isMusicOn", isMusicOn);
  v.Field("isSoundOn", isSoundOn);
  v.Field("shapeOn", shapeOn);
  v.Field("shapeOff", shapeOff);
  v.Field("btnOn", btnOn);
  v.Field("btnOff", btnOff);
  v.Field("shapeSound", shapeSound);
  v.Field("shapeMusic", shapeMusic);
  v.Field("btnSound", btnSound);
  v.Field("btnMusic", btnMusic);
  v.Field("soundOnTxt", soundOnTxt);
  v.Field("soundOffTxt", soundOffTxt);
  v.Field("musicOnTxt", musicOnTxt);
  v.Field("musicOffTxt", musicOffTxt);
  v.Field("canInteractSound", canInteractSound);
  v.Field("canInteractMusic", canInteractMusic);
}
