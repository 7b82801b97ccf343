/*
 * Creates the scene objects that carry the gym's services and gathers raw pointers to their
 * components in one GymServicesRefs, returned by value. BuildGymServices runs the sequence and
 * hands its half-filled refs to BuildAudio, which builds the sound objects and sets the two audio
 * fields. Sound data goes two ways: music and fight sounds sit on sources under the AudioManager
 * object, while short effects are lists of clips indexed by EffectSound. The refs own nothing, so
 * a pointer is good only while the object behind it exists.
 */
#include "content/GymServices.h"

#include <memory>
#include <string>
#include <vector>

#include "frame/AudioManager.h"
#include "frame/EffectsSource.h"
#include "gym/DataManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "services/AdmodController.h"
#include "services/FbManager.h"
#include "services/SdkBrimvelManager.h"
#include "services/TenjinManager.h"
#include "services/TestReward.h"

namespace content {

namespace {

// Gives the source an object of its own under `parent`. `music` decides looping only; clip and
// start of play are left to the caller.
kg::AudioSource* MakeSource(kg::Scene& s, const std::string& name, kg::GameObject* parent,
                            bool music) {
  auto* source = s.CreateObject(name, parent)->AddComponent<kg::AudioSource>();
  source->loop = music;
  return source;
}

std::shared_ptr<const kg::AudioClip> Clip(const char* name, float length) {
  return kg::AudioClip::Make(name, length);
}

// Works in a fixed order: the sources must exist before the gym clip is set on one of them, and
// effectSounds must have its full size before entries are written. gameSounds is filled by
// position, fight_music at index 0 and bell at index 2, so a clip inserted midway shifts those
// after it.
void BuildAudio(kg::Scene& s, GymServicesRefs& refs) {
  kg::GameObject* root = s.CreateObject("AudioManager");
  auto* audio = root->AddComponent<AudioManager>();
  audio->fightBGMSource = MakeSource(s, "FightMusic", root, true);
  audio->UISoundSource = MakeSource(s, "InterfaceSound", root, false);
  audio->idleBGMSource = MakeSource(s, "GymMusic", root, true);
  audio->fightSoundSource = MakeSource(s, "RefereeVoice", root, false);
  audio->otherFightSoundSource = MakeSource(s, "BellSound", root, false);

  // The gym music plays from the moment the scene opens, for as long as it stays open.
  audio->idleBGMSource->clip = kg::AudioClip::Make("gym_music", 67.20f);
  // Of the sources made here, this is the only one given a clip and told to start by itself.
  audio->idleBGMSource->playOnAwake = true;

  // Lengths are the files' own (assets/sounds/NAME.ogg, made by scripts/make-sounds); a test
  // holds each to its file.
  audio->upgradeClick = Clip("upgrade_click", 0.33f);
  audio->collectClick = Clip("collect_click", 0.51f);
  // One clip per SoundName, in enum order.
  audio->gameSounds = {
      Clip("fight_music", 48.00f), Clip("voice_fight", 1.78f),
      Clip("bell", 2.81f),         Clip("kick_landed", 0.51f),
      Clip("punch_landed", 0.43f), Clip("get_kicked", 0.57f),
      Clip("get_punched", 0.48f),  Clip("power_punch_landed", 1.01f),
      Clip("voice_ko", 2.53f),     Clip("win", 2.56f),
      Clip("lose", 2.91f),
  };
  // One entry per EffectSound, in enum order.
  audio->effectSounds.resize(kEffectSoundCount);
  // Writes by index with no bounds check, which is why the resize comes first. A second call for
  // the same sound replaces its list, and a sound without a call keeps an empty one.
  auto effect = [&](EffectSound e, std::vector<std::shared_ptr<const kg::AudioClip>> clips) {
    audio->effectSounds[static_cast<std::size_t>(e)] = std::move(clips);
  };
  // An entry may hold several variants, and lists differ in length: four here, three for CoinLand,
  // eight for Purchase. Code picking one must go by the list's own size.
  effect(EffectSound::Tap,
         {Clip("tap_1", 0.37f), Clip("tap_2", 0.37f), Clip("tap_3", 0.37f), Clip("tap_4", 0.37f)});
  effect(EffectSound::CoinLand,
         {Clip("coin_1", 0.51f), Clip("coin_2", 0.51f), Clip("coin_3", 0.51f)});
  effect(EffectSound::CountUp, {Clip("count_up", 0.87f)});
  effect(EffectSound::Purchase,
         {Clip("purchase_1", 0.63f), Clip("purchase_2", 0.63f), Clip("purchase_3", 0.63f),
          Clip("purchase_4", 0.63f), Clip("purchase_5", 0.63f), Clip("purchase_6", 0.63f),
          Clip("purchase_7", 0.63f), Clip("purchase_8", 0.63f)});
  effect(EffectSound::ExerciseUnlock, {Clip("exercise_unlock", 1.27f)});
  effect(EffectSound::LevelUpReady, {Clip("level_up_ready", 1.05f)});
  effect(EffectSound::LevelUpClaim, {Clip("level_up_claim", 1.77f)});
  effect(EffectSound::BonusAppear, {Clip("bonus_appear", 0.66f)});
  effect(EffectSound::BonusCatch, {Clip("bonus_catch", 1.31f)});
  effect(EffectSound::Claim, {Clip("claim", 1.25f)});
  effect(EffectSound::PopupOpen, {Clip("popup_open", 0.39f)});
  effect(EffectSound::PopupClose, {Clip("popup_close", 0.37f)});
  effect(EffectSound::ButtonPress, {Clip("button_press", 0.29f)});
  effect(EffectSound::ButtonRelease, {Clip("button_release", 0.30f)});
  effect(EffectSound::TabSwitch, {Clip("tab_switch", 0.38f)});
  effect(EffectSound::Refuse, {Clip("refuse", 0.49f)});
  effect(EffectSound::NewClient, {Clip("new_client", 1.41f)});
  effect(EffectSound::BigCharacter, {Clip("big_character", 1.41f)});
  effect(EffectSound::CountdownTick, {Clip("countdown_tick", 0.41f)});
  // Indices start at 0, so voice_1 is at 0 and voice_3 at 2.
  effect(EffectSound::CountdownVoice,
         {Clip("voice_1", 1.77f), Clip("voice_2", 1.74f), Clip("voice_3", 1.86f)});
  effect(EffectSound::SwingLight, {Clip("swing_light", 0.35f)});
  effect(EffectSound::SwingMedium, {Clip("swing_medium", 0.40f)});
  effect(EffectSound::SwingHeavy, {Clip("swing_heavy", 0.47f)});
  effect(EffectSound::SwingKick, {Clip("swing_kick", 0.51f)});
  effect(EffectSound::CrowdCheer, {Clip("crowd_cheer", 1.60f)});
  effect(EffectSound::CrowdRoar, {Clip("crowd_roar", 3.60f)});
  effect(EffectSound::SlowMotion, {Clip("slow_motion", 1.41f)});
  // The effects' source outlives the scene, so a press that reloads it is still heard.
  kg::GameObject* effects = s.CreateObject("EffectsSource");
  // Carrier and source share one object, apart from the AudioManager's, so whatever keeps that
  // object alive keeps both.
  auto* carrier = effects->AddComponent<EffectsSource>();
  carrier->source = effects->AddComponent<kg::AudioSource>();
  refs.audioManager = audio;
  // The same source under a second name: a change through either pointer affects both.
  refs.idleBGMSource = audio->idleBGMSource;
}

}  // namespace

GymServicesRefs BuildGymServices(kg::Scene& s) {
  GymServicesRefs refs;
  refs.dataManager = s.CreateObject("DataManager")->AddComponent<DataManager>();
  BuildAudio(s, refs);
  // These two move to the persistent root when they wake; a reloaded scene's copies remove
  // themselves.
  refs.admodController = s.CreateObject("AdmodController")->AddComponent<AdmodController>();
  // Takes the object's name from the class's constant, so code that looks it up by that constant
  // still matches if the name changes.
  refs.sdkBrimvelManager =
      s.CreateObject(SdkBrimvelManager::kObjectName)->AddComponent<SdkBrimvelManager>();
  refs.testReward = s.CreateObject("TestReward")->AddComponent<TestReward>();
  // The analytics helpers as the game carries them; nothing in the scene calls them.
  kg::GameObject* analytics = s.CreateObject("Analytics");
  // Both helpers sit on one object, so removing it removes both.
  refs.fbManager = analytics->AddComponent<FbManager>();
  refs.tenjinManager = analytics->AddComponent<TenjinManager>();
  return refs;
}

}  // namespace content
