#pragma once

#include <memory>
#include <random>
#include <vector>

#include "frame/EffectSound.h"
#include "frame/SoundName.h"
#include "platform/audio/AudioClip.h"
#include "platform/base/StaticInstance.h"
#include "platform/scene/Component.h"
#include "platform/time/Routine.h"

namespace kg {
class AudioSource;
}

// Owns the game's audio sources; other components name a SoundName, never a clip. Each source
// plays one clip at a time, so playing on a source cuts what it was playing.
class AudioManager : public kg::Component {
  KG_COMPONENT(AudioManager)

 public:
  // Set in Awake; null before the game scene's manager exists and after it is destroyed.
  static inline AudioManager* Instance = nullptr;

  // Scene data. A missing source or clip is a scene fault: the call is logged and skipped.
  kg::AudioSource* fightBGMSource = nullptr;
  kg::AudioSource* UISoundSource = nullptr;
  kg::AudioSource* idleBGMSource = nullptr;
  kg::AudioSource* fightSoundSource = nullptr;       // referee: VoiceFight, VoiceKO
  kg::AudioSource* otherFightSoundSource = nullptr;  // bell, so it never cuts the voice
  std::shared_ptr<const kg::AudioClip> upgradeClick;
  std::shared_ptr<const kg::AudioClip> collectClick;
  std::vector<std::shared_ptr<const kg::AudioClip>> gameSounds;  // kSoundNameCount, enum order
  // The clips of each EffectSound, in enum order (kEffectSoundCount entries, none empty).
  std::vector<std::vector<std::shared_ptr<const kg::AudioClip>>> effectSounds;

  void PlayUpgradeClick();
  void PlayCollectClick();
  void PlaySound(SoundName soundName, kg::AudioSource* source);
  void playFightSound(SoundName soundName);
  void playerOtherFightSound(SoundName soundName);
  // Starts lowerVolume on this component.
  void PlayFightSound();
  // The cross-fade from the gym music to the fight music, in scaled time: 0.04 of volume every
  // 0.04 s until the gym music is silent. Start it with StartCoroutine; with the gym music
  // already at 0 it ends at once and leaves the fight music silent.
  kg::Routine lowerVolume();
  // Mute flags only; no volume changes.
  void muteInteractIdleSound(bool isMute);
  void muteInteractFightSound(bool isMute);
  // Changes nothing: the switches act on the sources and the listener themselves.
  void LoadStatusSetting();

  // The effects. Each is a one-shot on the EffectsSource (so effects layer, and a scene reload
  // does not cut them), at most kMaxCopies of one sound at a time: a burst of taps or hits
  // drops the copies past that rather than piling up into noise. Static so that a caller needs
  // no check: with no manager (the loading scene) they do nothing.
  // A sound of several clips plays one at random, never the same one twice in a row.
  static void PlayEffect(EffectSound sound);
  // The clip of `step` (0 the first), the last for any step past the end.
  static void PlayEffectStep(EffectSound sound, int step);
  // A purchase's chime, rising with `level` (1 up): one step for each doubling.
  static void PlayPurchase(int level);
  // The fight's countdown number (3, 2, 1): the tick and the referee calling it.
  static void PlayCountdown(int number);
  // The result sting (the Win or Lose slot of gameSounds), kAdOpenWait after the call. While an
  // ad holds the sound at 0 it
  // waits for the ad to close (up to kResultWait), so that the player hears it with the result
  // screen instead of under the ad.
  static void PlayResult(bool isWin);

  static constexpr int kMaxCopies = 3;
  // How long, in real seconds, an effect asked for in silence waits for the sound to return
  // (an ad closing after its reward), and how long the result sting waits for the ad.
  static constexpr double kAdCloseWait = 0.5;
  static constexpr double kResultWait = 30;
  static constexpr double kAdOpenWait = 0.2;

  AudioManager() = default;
  AudioManager(const AudioManager&) = default;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void Inspect(kg::FieldVisitor& v) override;

 private:
  void PlayOn(kg::AudioSource* source, const char* sourceName, SoundName soundName);
  const std::shared_ptr<const kg::AudioClip>* Clip(SoundName soundName) const;
  // Plays clip `index` of `sound` (-1: a random one) when fewer than its cap are sounding.
  void Effect(EffectSound sound, int index);
  // Effect at once, or once the listener is heard again (see kAdCloseWait).
  void Request(EffectSound sound, int index);
  kg::Routine whenHeard(EffectSound sound, int index);
  void OneShot(const std::shared_ptr<const kg::AudioClip>& clip, const char* what);
  kg::Routine resultSting(bool isWin);
  // The press and release of controls, read from the event system each frame.
  void ControlSounds();

  // When each copy of an effect now sounding ends, in unscaled seconds, per EffectSound.
  std::vector<std::vector<double>> sounding_;
  std::vector<int> lastPick_;  // per EffectSound, the clip it played last (-1: none yet)
  // The sounds' own dice, seeded the same every run: drawing from the game's random source
  // would change every later blow and reward of a seeded run whenever a sound is added.
  std::minstd_rand picks_{1};
  // A press on a control is held (no pointer kept: the control may go while it is held).
  bool holding_ = false;
  bool heldUsable_ = false;

 private:
  kg::StaticInstance<AudioManager> instanceSlot{Instance};
};
