#pragma once

#include <memory>
#include <vector>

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

  AudioManager() = default;
  AudioManager(const AudioManager&) = default;

  void Awake() override;
  void OnDestroy() override;
  void Inspect(kg::FieldVisitor& v) override;

 private:
  void PlayOn(kg::AudioSource* source, const char* sourceName, SoundName soundName);
  const std::shared_ptr<const kg::AudioClip>* Clip(SoundName soundName) const;

 private:
  kg::StaticInstance<AudioManager> instanceSlot{Instance};
};
