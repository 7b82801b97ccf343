// The audio model: volumes, playback on real time, the play log and the sink a host plays through.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSink.h"
#include "platform/audio/AudioSource.h"
#include "platform/run/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace {

// Writes one short text per call, so a test can compare the whole order of calls as one list.
class RecordingSink : public kg::AudioSink {
 public:
  std::vector<std::string> calls;
  void OnPlay(const kg::AudioSource& s, const kg::AudioClip& c, bool oneShot,
              float scale) override {
    calls.push_back(std::string(oneShot ? "shot " : "play ") + c.name);
  }
  void OnStop(const kg::AudioSource&) override { calls.push_back("stop"); }
  void OnPause(const kg::AudioSource&, bool paused) override {
    calls.push_back(paused ? "pause" : "unpause");
  }
  // A null source stands for a change of the listener's volume; otherwise the text carries the
  // source's effective volume with the six decimals of std::to_string.
  void OnVolume(const kg::AudioSource* s) override {
    calls.push_back(s ? "volume " + std::to_string(s->effectiveVolume()) : "listener");
  }
};

struct AudioTest : ::testing::Test {
  // Declared before the run, so it outlives the sources that call it as the run ends.
  RecordingSink sink;
  kg::Runtime runtime;
  kg::Engine& engine = runtime.engine();
  kg::AudioSource* music = nullptr;
  kg::AudioSource* voice = nullptr;
  std::shared_ptr<const kg::AudioClip> bgm = kg::AudioClip::Make("FightingBackground", 10);
  std::shared_ptr<const kg::AudioClip> bell = kg::AudioClip::Make("Bell", 1.5f);
  static constexpr double kStep = 1.0 / 60;

  void SetUp() override {
    engine.RegisterScene(0, "Test", [&](kg::Scene& s) {
      auto* audio = s.CreateObject("Audio");
      music = s.CreateObject("FightBGM", audio)->AddComponent<kg::AudioSource>();
      voice = s.CreateObject("Voice", audio)->AddComponent<kg::AudioSource>();
    });
    engine.LoadSceneNow(0);
    runtime.Frame(kStep);
  }
  // Runs whole frames; the margin keeps rounding in t from adding one, so RunFor(9.0) is 540
  // frames.
  void RunFor(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += kStep) runtime.Frame(kStep);
  }
};

TEST_F(AudioTest, VolumesAreHeldBetweenZeroAndOne) {
  // NaN compares false with both bounds, so a plain pair of comparisons could let it through; here
  // it must become 0, while positive infinity becomes 1.
  const struct {
    float set, held;
  } cases[] = {{0.3f, 0.3f}, {-0.04f, 0}, {1.04f, 1}, {NAN, 0}, {INFINITY, 1}, {0, 0}, {1, 1}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.set);
    music->SetVolume(c.set);
    EXPECT_EQ(music->volume(), c.held);
    kg::AudioListener::SetVolume(c.set);
    EXPECT_EQ(kg::AudioListener::volume(), c.held);
  }
}

TEST_F(AudioTest, TheListenerVolumeAndMuteScaleWhatReachesTheSpeaker) {
  music->SetVolume(0.5f);
  kg::AudioListener::SetVolume(0.5f);
  // The two volumes multiply: 0.5 * 0.5 = 0.25.
  EXPECT_FLOAT_EQ(music->effectiveVolume(), 0.25f);
  music->SetMute(true);
  EXPECT_EQ(music->effectiveVolume(), 0);
  EXPECT_EQ(music->volume(), 0.5f) << "muting changes no volume";
  music->SetMute(false);
  kg::AudioListener::SetVolume(0);
  EXPECT_EQ(music->effectiveVolume(), 0);
}

TEST_F(AudioTest, EveryPlayIsLoggedWithClipSourceAndTime) {
  // A second passes first so that the logged time is clearly not zero.
  RunFor(1);
  music->clip = bgm;
  music->Play();
  voice->PlayOneShot(bell, 0.5f);
  const auto& plays = kg::AudioListener::Plays();
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_EQ(plays[0].clip, "FightingBackground");
  EXPECT_EQ(plays[0].source, "Audio/FightBGM");
  EXPECT_NEAR(plays[0].time, kg::Time::unscaledTime(), 1e-9);
  EXPECT_FALSE(plays[0].oneShot);
  EXPECT_EQ(plays[1].clip, "Bell");
  EXPECT_TRUE(plays[1].oneShot);
  EXPECT_FLOAT_EQ(plays[1].volume, 0.5f);
  EXPECT_FALSE(voice->isPlaying()) << "a one-shot leaves the source's own clip alone";
  EXPECT_EQ(voice->clip, nullptr);
}

TEST_F(AudioTest, PlaybackRunsOnRealTimeAndEndsWithItsClipUnlessLooping) {
  kg::Time::SetTimeScale(0.1f);  // slow motion slows the fight, not its sound
  voice->clip = bell;
  voice->Play();
  music->clip = bgm;
  music->loop = true;
  music->Play();
  // 60 frames are 1 s of real time but 0.1 s of scaled time, so time() near 1.0 shows which clock
  // drives playback.
  RunFor(1.0);
  EXPECT_TRUE(voice->isPlaying());
  EXPECT_NEAR(voice->time(), 1.0, kStep + 1e-4);
  RunFor(0.6);
  EXPECT_FALSE(voice->isPlaying()) << "1.5 s clip, 1.6 s of real time";
  // The music has then run 1.0 + 0.6 + 9.0 = 10.6 s, and taking off its 10 s length leaves 0.6 s.
  RunFor(9.0);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_NEAR(music->time(), 0.6, kStep + 1e-3) << "wrapped past its 10 s end";
  kg::Time::SetTimeScale(1);
}

TEST_F(AudioTest, PlayStartsOverWhilePauseHoldsThePlace) {
  music->clip = bgm;
  music->Play();
  RunFor(2);
  music->Pause();
  // This second passes while paused and must not count: 2 s before it and 1 s after it make the 3
  // s expected below.
  RunFor(1);
  EXPECT_FALSE(music->isPlaying());
  EXPECT_NEAR(music->time(), 2, kStep + 1e-4);
  music->UnPause();
  RunFor(1);
  EXPECT_NEAR(music->time(), 3, kStep + 1e-4);
  music->Play();  // as the cross-fade does a second time
  EXPECT_EQ(music->time(), 0);
  EXPECT_TRUE(music->isPlaying());
}

TEST_F(AudioTest, TheSinkHearsPlaysStopsPausesAndVolumes) {
  kg::AudioListener::SetSink(&sink);
  music->clip = bgm;
  music->Play();
  music->SetVolume(0.5f);
  music->SetVolume(0.5f);  // no change, no call
  music->Pause();
  music->UnPause();
  kg::AudioListener::SetVolume(0);
  voice->PlayOneShot(bell);
  // The recorded stops do not name their source. The background lasts 10 s, so within the 2 s run
  // one stop can come only from this switch-off, and the other from the 1.5 s bell.
  music->gameObject()->SetActive(false);  // disabling a source silences it
  RunFor(2);                              // the bell runs out
  EXPECT_EQ(sink.calls,
            (std::vector<std::string>{"play FightingBackground", "volume 0.500000", "pause",
                                      "unpause", "listener", "shot Bell", "stop", "stop"}));
}

TEST_F(AudioTest, PlayOnAwakeStartsASourceWhenItIsEnabled) {
  voice->clip = bell;
  voice->playOnAwake = true;
  // SetUp enabled the source before the flag was set, so it is switched off and on to enable it
  // again.
  voice->gameObject()->SetActive(false);
  EXPECT_FALSE(voice->isPlaying());
  voice->gameObject()->SetActive(true);
  EXPECT_TRUE(voice->isPlaying());
}

// The volume and the log are static, so without a reset the first engine's zero volume and logged
// play would show up in the second. A plain TEST is used because the fixture's runtime would bring
// an engine of its own.
TEST(AudioListenerTest, ANewEngineStartsAtFullVolumeWithAnEmptyLog) {
  {
    kg::Engine first;
    kg::AudioListener::SetVolume(0);
    kg::AudioListener::RecordPlay({"Bell", "Audio/Voice", 0, false, 1});
  }
  kg::Engine second;
  EXPECT_EQ(kg::AudioListener::volume(), 1);
  EXPECT_TRUE(kg::AudioListener::Plays().empty());
}

}  // namespace
