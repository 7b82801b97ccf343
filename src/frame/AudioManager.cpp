#include "frame/AudioManager.h"

#include <algorithm>
#include <bit>
#include <string>

#include "frame/EffectsSource.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/FieldVisitor.h"
#include "platform/base/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Widgets.h"

namespace {

std::string NameOf(SoundName soundName) {
  return "SoundName " + std::to_string(static_cast<int>(soundName));
}

// Sounds long enough that two copies at once would be a mess: one at a time.
int MaxCopies(EffectSound sound) {
  switch (sound) {
    case EffectSound::CountUp:
    case EffectSound::LevelUpClaim:
    case EffectSound::CrowdCheer:
    case EffectSound::CrowdRoar:
    case EffectSound::SlowMotion:
    case EffectSound::BigCharacter:
      return 1;
    default:
      return AudioManager::kMaxCopies;
  }
}

// The control a press on `element` works: the first Button or Toggle from it up its parents.
bool FindControl(kg::GameObject* element, bool& usable) {
  for (kg::GameObject* o = element; o; o = o->parent()) {
    if (auto* b = o->GetComponent<kg::Button>()) {
      usable = b->interactable;
      return true;
    }
    if (auto* t = o->GetComponent<kg::Toggle>()) {
      usable = t->interactable;
      return true;
    }
  }
  return false;
}

}  // namespace

void AudioManager::Awake() {
  instanceSlot.Register(this);
  sounding_.assign(kEffectSoundCount, {});
  lastPick_.assign(kEffectSoundCount, -1);
}

void AudioManager::Update() {
  ControlSounds();
}

void AudioManager::ControlSounds() {
  const kg::EventSystem* events = kg::EventSystem::Current();
  if (!events) return;
  // The event system ran in this frame's input step, so a press is known before any Update.
  if (kg::Input::GetMouseButtonDown(0) && events->pressed()) {
    bool usable = false;
    if (FindControl(events->pressed(), usable)) {
      heldUsable_ = usable;
      holding_ = true;
      Effect(usable ? EffectSound::ButtonPress : EffectSound::Refuse, -1);
    }
  }
  if (holding_ && !events->pressed()) {
    holding_ = false;
    if (heldUsable_) Effect(EffectSound::ButtonRelease, -1);
  }
}

void AudioManager::OnDestroy() {
  instanceSlot.Release();
}

const std::shared_ptr<const kg::AudioClip>* AudioManager::Clip(SoundName soundName) const {
  const auto index = static_cast<std::size_t>(soundName);
  // With 5 clips, value 4 is the last one accepted and 5 is logged.
  if (static_cast<int>(soundName) < 0 || index >= gameSounds.size()) {
    kg::Log::Error("AudioManager: gameSounds has no entry for " + NameOf(soundName) + " (it has " +
                   std::to_string(gameSounds.size()) + "; the scene must give one clip per " +
                   "SoundName, in enum order)");
    return nullptr;
  }
  // Points into the vector, so use it before gameSounds changes. The entry itself may hold no
  // clip.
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
  // Shares its source with the upgrade click, so each cuts the other.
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
  // Step n is due n x 0.04 s after the start. Each wait is measured to the next step's due time,
  // not 0.04 s from the frame that ran the last one: a wait that ends between two frames would
  // otherwise lose its remainder every step (25 steps took 1.2 s at 60 frames a second, not 1 s).
  // Every step already due runs in the same frame, so a slow frame rate keeps the length too.
  const double start = kg::Time::time();
  int steps = 0;
  while (idleBGMSource->volume() > 0) {
    do {
      idleBGMSource->SetVolume(idleBGMSource->volume() - step);
      fightBGMSource->SetVolume(fightBGMSource->volume() + step);
      ++steps;
    } while (idleBGMSource->volume() > 0 && kg::Time::time() - start >= steps * double{step});
    co_await kg::untilTime(start + steps * double{step});
  }
}

void AudioManager::muteInteractIdleSound(bool isMute) {
  if (idleBGMSource) idleBGMSource->SetMute(isMute);
}

void AudioManager::muteInteractFightSound(bool isMute) {
  // The UI source and the fighters' own sources are not covered by this switch.
  for (kg::AudioSource* s : {fightBGMSource, fightSoundSource, otherFightSoundSource})
    if (s) s->SetMute(isMute);
}

void AudioManager::LoadStatusSetting() {}

void AudioManager::PlayEffect(EffectSound sound) {
  if (Instance) Instance->Request(sound, -1);
}

void AudioManager::PlayEffectStep(EffectSound sound, int step) {
  if (Instance) Instance->Request(sound, std::max(0, step));
}

void AudioManager::Request(EffectSound sound, int index) {
  if (kg::AudioListener::volume() > 0) return Effect(sound, index);
  // A reward paid by a video arrives while the ad still holds the sound at 0 and closes a
  // moment later: its sound waits for that, briefly. With the sound switched off it plays
  // unheard after the wait, as every other sound does.
  StartCoroutine(whenHeard(sound, index));
}

kg::Routine AudioManager::whenHeard(EffectSound sound, int index) {
  for (double waited = 0; kg::AudioListener::volume() == 0 && waited < kAdCloseWait;
       waited += kg::Time::unscaledDeltaTime())
    co_await kg::nextFrame();
  Effect(sound, index);
}

void AudioManager::PlayPurchase(int level) {
  // Level 1 is the first step, 2-3 the second, 4-7 the third ...: the chime keeps rising over
  // the whole game instead of topping out after a few purchases.
  const auto l = static_cast<unsigned>(std::max(1, level));
  PlayEffectStep(EffectSound::Purchase, std::bit_width(l) - 1);
}

void AudioManager::PlayCountdown(int number) {
  PlayEffect(EffectSound::CountdownTick);
  PlayEffectStep(EffectSound::CountdownVoice, number - 1);
}

void AudioManager::PlayResult(bool isWin) {
  if (Instance) Instance->StartCoroutine(Instance->resultSting(isWin));
}

kg::Routine AudioManager::resultSting(bool isWin) {
  // The interstitial asked for with the result opens a frame or more later: give it that time
  // to silence the listener. The ad's silence is the listener at 0; the sound switch off is
  // too, and then the sting plays unheard once the wait is over, as every other sound does.
  co_await kg::realtimeSeconds(kAdOpenWait);
  for (double waited = 0; kg::AudioListener::volume() == 0 && waited < kResultWait;
       waited += kg::Time::unscaledDeltaTime())
    co_await kg::nextFrame();
  const auto* clip = Clip(isWin ? SoundName::Win : SoundName::Lose);
  if (clip) OneShot(*clip, isWin ? "the win sting" : "the loss sting");
}

void AudioManager::Effect(EffectSound sound, int index) {
  const auto s = static_cast<std::size_t>(sound);
  if (static_cast<int>(sound) < 0 || s >= effectSounds.size() || effectSounds[s].empty()) {
    kg::Log::Error("AudioManager: effectSounds has no clip for EffectSound " +
                   std::to_string(static_cast<int>(sound)) + " (it has " +
                   std::to_string(effectSounds.size()) + " entries; the scene must give " +
                   "each EffectSound at least one clip, in enum order)");
    return;
  }
  if (sounding_.size() != effectSounds.size()) {
    sounding_.assign(effectSounds.size(), {});
    lastPick_.assign(effectSounds.size(), -1);
  }
  const auto& clips = effectSounds[s];
  const int count = static_cast<int>(clips.size());
  int pick = std::min(index, count - 1);
  if (index < 0 && (count == 1 || lastPick_[s] < 0)) {
    pick = static_cast<int>(picks_() % static_cast<unsigned>(count));
  } else if (index < 0) {
    // One of the others, so that two taps in a row never sound alike.
    pick = static_cast<int>(picks_() % static_cast<unsigned>(count - 1));
    if (pick >= lastPick_[s]) ++pick;
  }
  const double now = kg::Time::unscaledTime();
  std::vector<double>& ends = sounding_[s];
  std::erase_if(ends, [now](double end) { return end <= now; });
  if (static_cast<int>(ends.size()) >= MaxCopies(sound)) return;
  const auto& clip = clips[static_cast<std::size_t>(pick)];
  if (!clip) return;
  lastPick_[s] = pick;
  ends.push_back(now + clip->length);
  OneShot(clip, "an effect");
}

void AudioManager::OneShot(const std::shared_ptr<const kg::AudioClip>& clip, const char* what) {
  EffectsSource* carrier = EffectsSource::Instance;
  if (!carrier || !carrier->source) {
    kg::Log::Error(std::string("AudioManager: no EffectsSource with a source; ") + what + " (" +
                   (clip ? clip->name : std::string("?")) + ") not played (the game scene " +
                   "must carry one)");
    return;
  }
  carrier->source->PlayOneShot(clip);
}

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
  v.BeginArray("effectSounds", effectSounds.size());
  for (const auto& clips : effectSounds) {
    std::string names;
    for (const auto& clip : clips) names += (names.empty() ? "" : " ") + (clip ? clip->name : "");
    v.Field(std::string_view{}, names);
  }
  v.EndArray();
}
