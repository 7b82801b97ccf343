#include "frame/AudioManager.h"

#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/base/FieldVisitor.h"
#include "platform/base/Log.h"

namespace {

std::string NameOf(SoundName soundName) {
  return "SoundName " + std::to_string(static_cast<int>(soundName));
}

}  // namespace

void AudioManager::Awake() {
  instanceSlot.Register(this);
}

void AudioManager::OnDestroy() {
  instanceSlot.Release();
}

const std::shared_ptr<const kg::AudioClip>* AudioManager::Clip(SoundName soundName) const {
  const auto index = static_cast<std::size_t>(soundName);
  if (static_cast<int>(soundName) < 0 || index >= gameSounds.size()) {
    kg::Log::Error("AudioManager: gameSounds has no entry for " + NameOf(soundName) + " (it has " +
                   std::to_string(gameSounds.size()) + "; the scene must give one clip per " +
                   "SoundName, in enum order)");
    return nullptr;
  }
  return &gameSounds[index];
}

void AudioManager::PlayOn(kg::AudioSource* source, const char* sourceName, SoundName soundName) {
  if (!source) {
    kg::Log::Error(std::string("AudioManager: ") + sourceName + " is not set; " +
                   NameOf(soundName) + " not played (wire the source in the scene)");
    return;
  }
  const auto* clip = Clip(soundName);
  if (!clip) return;
  source->clip = *clip;
  source->Play();
}

void AudioManager::PlayUpgradeClick() {
  if (!UISoundSource) {
    kg::Log::Error("AudioManager: UISoundSource is not set; upgrade click not played");
    return;
  }
  UISoundSource->clip = upgradeClick;
  UISoundSource->Play();
}

void AudioManager::PlayCollectClick() {
  if (!UISoundSource) {
    kg::Log::Error("AudioManager: UISoundSource is not set; collect click not played");
    return;
  }
  UISoundSource->clip = collectClick;
  UISoundSource->Play();
}

void AudioManager::PlaySound(SoundName soundName, kg::AudioSource* source) {
  PlayOn(source, "the fighter's source", soundName);
}

void AudioManager::playFightSound(SoundName soundName) {
  PlayOn(fightSoundSource, "fightSoundSource", soundName);
}

void AudioManager::playerOtherFightSound(SoundName soundName) {
  PlayOn(otherFightSoundSource, "otherFightSoundSource", soundName);
}

void AudioManager::PlayFightSound() {
  StartCoroutine(lowerVolume());
}

kg::Routine AudioManager::lowerVolume() {
  if (!fightBGMSource || !idleBGMSource) {
    kg::Log::Error("AudioManager: fightBGMSource or idleBGMSource is not set; no cross-fade");
    co_return;
  }
  fightBGMSource->SetVolume(0);
  PlayOn(fightBGMSource, "fightBGMSource", SoundName::FightingBackground);
  constexpr float step = 0.04f;
  while (idleBGMSource->volume() > 0) {
    idleBGMSource->SetVolume(idleBGMSource->volume() - step);
    fightBGMSource->SetVolume(fightBGMSource->volume() + step);
    co_await kg::seconds(step);
  }
}

void AudioManager::muteInteractIdleSound(bool isMute) {
  if (idleBGMSource) idleBGMSource->SetMute(isMute);
}

void AudioManager::muteInteractFightSound(bool isMute) {
  for (kg::AudioSource* s : {fightBGMSource, fightSoundSource, otherFightSoundSource})
    if (s) s->SetMute(isMute);
}

void AudioManager::LoadStatusSetting() {}

void AudioManager::Inspect(kg::FieldVisitor& v) {
  v.Field("fightBGMSource", fightBGMSource);
  v.Field("UISoundSource", UISoundSource);
  v.Field("idleBGMSource", idleBGMSource);
  v.Field("fightSoundSource", fightSoundSource);
  v.Field("otherFightSoundSource", otherFightSoundSource);
  // Clips are shown by name; the visitor's writes to these copies are dropped.
  std::string upgrade = upgradeClick ? upgradeClick->name : "";
  v.Field("upgradeClick", upgrade);
  std::string collect = collectClick ? collectClick->name : "";
  v.Field("collectClick", collect);
  v.BeginArray("gameSounds", gameSounds.size());
  for (const auto& clip : gameSounds) {
    std::string name = clip ? clip->name : "";
    v.Field(std::string_view{}, name);
  }
  v.EndArray();
}
