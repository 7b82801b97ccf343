#include "content/GymServices.h"

#include <string>

#include "frame/AudioManager.h"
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

kg::AudioSource* MakeSource(kg::Scene& s, const std::string& name, kg::GameObject* parent,
                            bool music) {
  auto* source = s.CreateObject(name, parent)->AddComponent<kg::AudioSource>();
  source->loop = music;
  return source;
}

void BuildAudio(kg::Scene& s, GymServicesRefs& refs) {
  kg::GameObject* root = s.CreateObject("AudioManager");
  auto* audio = root->AddComponent<AudioManager>();
  audio->fightBGMSource = MakeSource(s, "FightMusic", root, true);
  audio->UISoundSource = MakeSource(s, "InterfaceSound", root, false);
  audio->idleBGMSource = MakeSource(s, "GymMusic", root, true);
  audio->fightSoundSource = MakeSource(s, "RefereeVoice", root, false);
  audio->otherFightSoundSource = MakeSource(s, "BellSound", root, false);

  // The gym music plays from the moment the scene opens, for as long as it stays open.
  audio->idleBGMSource->clip = kg::AudioClip::Make("gym_music", 96.f);
  audio->idleBGMSource->playOnAwake = true;

  audio->upgradeClick = kg::AudioClip::Make("upgrade_click", 0.25f);
  audio->collectClick = kg::AudioClip::Make("collect_click", 0.3f);
  // One clip per SoundName, in enum order.
  audio->gameSounds = {
      kg::AudioClip::Make("fight_music", 74.f),   kg::AudioClip::Make("voice_fight", 1.2f),
      kg::AudioClip::Make("bell", 1.6f),          kg::AudioClip::Make("kick_landed", 0.4f),
      kg::AudioClip::Make("punch_landed", 0.35f), kg::AudioClip::Make("get_kicked", 0.5f),
      kg::AudioClip::Make("get_punched", 0.45f),  kg::AudioClip::Make("power_punch_landed", 0.7f),
      kg::AudioClip::Make("voice_ko", 1.4f),      kg::AudioClip::Make("win", 2.5f),
      kg::AudioClip::Make("lose", 2.5f),
  };
  refs.audioManager = audio;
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
  refs.sdkBrimvelManager =
      s.CreateObject(SdkBrimvelManager::kObjectName)->AddComponent<SdkBrimvelManager>();
  refs.testReward = s.CreateObject("TestReward")->AddComponent<TestReward>();
  // The analytics helpers as the game carries them; nothing in the scene calls them.
  kg::GameObject* analytics = s.CreateObject("Analytics");
  refs.fbManager = analytics->AddComponent<FbManager>();
  refs.tenjinManager = analytics->AddComponent<TenjinManager>();
  return refs;
}

}  // namespace content
