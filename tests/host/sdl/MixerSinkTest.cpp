// [MixerSink] the audio model through SDL2_mixer on SDL's dummy sound device: every clip the
// game names has a sound, sources own their channels, and volumes, mutes, the listener, pauses
// and stops reach the mixer as the model reports them.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>

#include "content/Scenes.h"
#include "frame/AudioManager.h"
#include "host/sdl/AssetPaths.h"
#include "host/sdl/MixerSink.h"
#include "host/sdl/SoundSynth.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/run/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace {

class Mixer : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    kg::host::SetAssetRoot(std::string(KG_SOURCE_DIR) + "/assets");
    ASSERT_TRUE(sink_.open()) << SDL_GetError();
    kg::AudioListener::SetSink(&sink_);
  }

  // The peak of a chunk's samples, 0 ... 32767.
  static int Peak(const Mix_Chunk* c) {
    int peak = 0;
    const auto* s = reinterpret_cast<const int16_t*>(c->abuf);
    for (Uint32 i = 0; i < c->alen / 2; ++i)
      peak = std::max(peak, std::abs(static_cast<int>(s[i])));
    return peak;
  }
  static int Channel(const Mix_Chunk* chunk) {
    for (int ch = 0; ch < Mix_AllocateChannels(-1); ++ch)
      if (Mix_Playing(ch) && Mix_GetChunk(ch) == chunk) return ch;
    return -1;
  }

  kg::host::MixerSink sink_;
  // After the sink, so it outlives the sources the run ends; the sink is set once the run has
  // started (SetUp), since a run starts without one.
  kg::Runtime runtime;
  kg::Engine& engine = runtime.engine();
};

TEST_F(Mixer, EveryClipOfTheGameSceneHasASoundThatIsNotSilence) {
  content::RegisterScenes(engine);
  auto scene = engine.BuildSceneDetached(1);
  std::map<std::string, float> clips;  // name -> the scene's length
  auto add = [&](const std::shared_ptr<const kg::AudioClip>& c) { clips[c->name] = c->length; };
  scene->ForEachObject([&](kg::GameObject* o) {
    for (const auto& c : o->components()) {
      if (auto* src = dynamic_cast<const kg::AudioSource*>(c.get()); src && src->clip)
        add(src->clip);
      if (auto* am = dynamic_cast<const AudioManager*>(c.get())) {
        for (const auto& clip : am->gameSounds) add(clip);
        for (const auto& list : am->effectSounds)
          for (const auto& clip : list) add(clip);
        add(am->upgradeClick);
        add(am->collectClick);
      }
    }
  });
  ASSERT_GE(clips.size(), 50u);
  for (const auto& [name, length] : clips) {
    SCOPED_TRACE(name);
    Mix_Chunk* c = sink_.Chunk(name);
    ASSERT_NE(c, nullptr);
    EXPECT_GT(Peak(c), 3000);
    EXPECT_GT(c->alen, 44100u * 2 * 2 / 20) << "at least a twentieth of a second";
    // The committed Ogg file itself, decoded to the device's 44.1 kHz stereo: a made-up
    // stand-in would have a length of its own.
    EXPECT_NEAR(c->alen / 4 / 44100.0, length, 0.01);
  }
  EXPECT_EQ(sink_.Chunk("no_such_clip"), nullptr);
}

TEST_F(Mixer, SourcesReachTheirChannelsWithEveryVolumeTheModelReports) {
  kg::AudioSource* music = nullptr;
  engine.RegisterScene(0, "Audio", [&](kg::Scene& s) {
    music = s.CreateObject("Music")->AddComponent<kg::AudioSource>();
    music->clip = kg::AudioClip::Make("gym_music", 96);
    music->loop = true;
  });
  engine.LoadSceneNow(0);
  runtime.Frame(1.0 / 60);
  music->Play();
  Mix_Chunk* chunk = sink_.Chunk("gym_music");
  int ch = Channel(chunk);
  ASSERT_GE(ch, 0) << "the music plays";
  // Every channel plays at half its volume: the master limiter makes it up after the mix.
  EXPECT_EQ(Mix_Volume(ch, -1), MIX_MAX_VOLUME / 2);

  const struct {
    float volume;
    bool mute;
    float listener;
    int expected;
  } cases[] = {{0.5f, false, 1, 32},
               {0.5f, false, 0.5f, 16},
               {1, true, 1, 0},
               {1, false, 0, 0},
               {0.25f, false, 1, 16}};
  for (const auto& c : cases) {
    music->SetVolume(c.volume);
    music->SetMute(c.mute);
    kg::AudioListener::SetVolume(c.listener);
    EXPECT_EQ(Mix_Volume(ch, -1), c.expected) << c.volume << " " << c.mute << " " << c.listener;
  }
  kg::AudioListener::SetVolume(1);
  music->SetMute(false);

  // A one-shot layers over the music; pause holds both; stop ends the source's sounds.
  music->PlayOneShot(kg::AudioClip::Make("bell", 1.6f), 0.5f);
  const int bell = Channel(sink_.Chunk("bell"));
  ASSERT_GE(bell, 0);
  EXPECT_EQ(Channel(chunk), ch);
  EXPECT_EQ(Mix_Volume(bell, -1), 8);  // 0.25 x 0.5 of 128, at half for the headroom
  music->Pause();
  EXPECT_TRUE(Mix_Paused(ch));
  music->UnPause();
  EXPECT_FALSE(Mix_Paused(ch));
  music->Stop();
  EXPECT_EQ(Channel(chunk), -1);
  // Playing again starts one channel, never two.
  music->Play();
  music->Play();
  int playing = 0;
  for (int i = 0; i < Mix_AllocateChannels(-1); ++i)
    playing += Mix_Playing(i) && Mix_GetChunk(i) == chunk;
  EXPECT_EQ(playing, 1);
}

TEST_F(Mixer, TheMusicDucksWhileTheRefereeSpeaks) {
  kg::AudioSource* voice = nullptr;
  engine.RegisterScene(0, "Audio", [&](kg::Scene& s) {
    voice = s.CreateObject("Referee")->AddComponent<kg::AudioSource>();
  });
  engine.LoadSceneNow(0);
  runtime.Frame(1.0 / 60);
  EXPECT_FALSE(sink_.ducking());
  voice->clip = kg::AudioClip::Make("bell", 2.21f);
  voice->Play();
  EXPECT_FALSE(sink_.ducking()) << "only a voice ducks the music";
  voice->clip = kg::AudioClip::Make("voice_fight", 0.3f);
  voice->Play();
  EXPECT_TRUE(sink_.ducking());
  SDL_Delay(400);
  EXPECT_FALSE(sink_.ducking()) << "the music comes back when the voice has ended";
}

TEST(SoundSynth, WavesAreValidFilesOfTheirSamples) {
  const auto samples = kg::host::SoundSynth::Make("collect_click");
  ASSERT_FALSE(samples.empty());
  const auto wave = kg::host::SoundSynth::Wave(samples);
  SDL_AudioSpec format;
  Uint8* buf = nullptr;
  Uint32 len = 0;
  ASSERT_NE(SDL_LoadWAV_RW(SDL_RWFromConstMem(wave.data(), static_cast<int>(wave.size())), 1,
                           &format, &buf, &len),
            nullptr)
      << SDL_GetError();
  EXPECT_EQ(format.freq, kg::host::SoundSynth::kRate);
  EXPECT_EQ(format.channels, 1);
  EXPECT_EQ(len, samples.size() * 2);
  EXPECT_EQ(std::memcmp(buf, samples.data(), len), 0);
  SDL_FreeWAV(buf);
}

}  // namespace
