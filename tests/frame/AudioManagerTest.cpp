// AudioManager: which source each sound goes to, the cross-fade into the fight music, the mutes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Scenes.h"
#include "frame/AudioManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Log.h"
#include "platform/run/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace {

struct AudioManagerTest : ::testing::Test {
  kg::Runtime runtime;
  kg::Engine& engine = runtime.engine();
  AudioManager* audio = nullptr;
  kg::AudioSource* fighter = nullptr;  // a fighter's own source
  static constexpr double kStep = 0.01;

  void SetUp() override {
    engine.RegisterScene(0, "Test", [&](kg::Scene& s) {
      auto* root = s.CreateObject("AudioManager");
      audio = root->AddComponent<AudioManager>();
      auto source = [&](const char* name) {
        return s.CreateObject(name, root)->AddComponent<kg::AudioSource>();
      };
      audio->fightBGMSource = source("FightMusic");
      audio->UISoundSource = source("InterfaceSound");
      audio->idleBGMSource = source("GymMusic");
      audio->fightSoundSource = source("RefereeVoice");
      audio->otherFightSoundSource = source("BellSound");
      audio->upgradeClick = kg::AudioClip::Make("upgrade_click", 0.2f);
      audio->collectClick = kg::AudioClip::Make("collect_click", 0.2f);
      for (int i = 0; i < kSoundNameCount; ++i)
        audio->gameSounds.push_back(kg::AudioClip::Make("sound" + std::to_string(i), 5));
      fighter = s.CreateObject("Fighter")->AddComponent<kg::AudioSource>();
    });
    engine.LoadSceneNow(0);
    runtime.Frame(kStep);
  }

  std::string LastPlay() const {
    const auto& plays = kg::AudioListener::Plays();
    return plays.empty() ? "" : plays.back().clip + " on " + plays.back().source;
  }
};

TEST_F(AudioManagerTest, EachCallPlaysItsClipOnItsOwnSource) {
  const struct {
    const char* what;
    std::function<void()> call;
    const char* played;
  } cases[] = {
      {"upgrade click", [&] { audio->PlayUpgradeClick(); },
       "upgrade_click on AudioManager/InterfaceSound"},
      {"collect click", [&] { audio->PlayCollectClick(); },
       "collect_click on AudioManager/InterfaceSound"},
      {"referee", [&] { audio->playFightSound(SoundName::VoiceKO); },
       "sound8 on AudioManager/RefereeVoice"},
      {"bell", [&] { audio->playerOtherFightSound(SoundName::Bell); },
       "sound2 on AudioManager/BellSound"},
      {"blow", [&] { audio->PlaySound(SoundName::GetKicked, fighter); }, "sound5 on Fighter"},
  };
  for (const auto& c : cases) {
    c.call();
    EXPECT_EQ(LastPlay(), c.played) << c.what;
  }
}

TEST_F(AudioManagerTest, TheBellDoesNotCutTheVoiceButASecondBlowCutsTheFirst) {
  audio->playFightSound(SoundName::VoiceKO);
  audio->playerOtherFightSound(SoundName::Bell);
  EXPECT_TRUE(audio->fightSoundSource->isPlaying());
  EXPECT_EQ(audio->fightSoundSource->clip->name, "sound8");

  audio->PlaySound(SoundName::KickLanded, fighter);
  runtime.Frame(kStep);
  audio->PlaySound(SoundName::PunchLanded, fighter);
  EXPECT_EQ(fighter->clip->name, "sound4");
  EXPECT_FLOAT_EQ(fighter->time(), 0);
}

TEST_F(AudioManagerTest, CrossFadeTakesTwentyFiveStepsOverOneSecond) {
  audio->idleBGMSource->SetVolume(1);
  audio->fightBGMSource->SetVolume(0.7f);
  audio->PlayFightSound();
  EXPECT_EQ(audio->fightBGMSource->clip->name, "sound0");
  EXPECT_TRUE(audio->fightBGMSource->isPlaying());

  int steps = 1;  // the first step runs as the routine starts
  float last = audio->idleBGMSource->volume();
  double silentAt = -1;
  const double start = kg::Time::time();
  for (int i = 0; i < 150; ++i) {
    runtime.Frame(kStep);
    const float idle = audio->idleBGMSource->volume();
    if (idle != last) ++steps;
    last = idle;
    // The two volumes move together: the fight music started from 0, not from 0.7.
    EXPECT_NEAR(idle + audio->fightBGMSource->volume(), 1.f, 1e-5f);
    if (idle == 0 && silentAt < 0) silentAt = kg::Time::time() - start;
  }
  EXPECT_EQ(steps, 25);
  EXPECT_NEAR(silentAt, 0.96, 0.015);
  EXPECT_FLOAT_EQ(audio->fightBGMSource->volume(), 1);
  EXPECT_EQ(engine.routineCount(), 0u);
}

TEST_F(AudioManagerTest, CrossFadeRunsInGameTime) {
  kg::Time::SetTimeScale(0.5f);
  audio->PlayFightSound();
  for (int i = 0; i < 100; ++i) runtime.Frame(kStep);  // 1 s real, 0.5 s of game time
  EXPECT_GT(audio->idleBGMSource->volume(), 0.4f);
  for (int i = 0; i < 100; ++i) runtime.Frame(kStep);
  EXPECT_FLOAT_EQ(audio->idleBGMSource->volume(), 0);
  kg::Time::SetTimeScale(1);
}

TEST_F(AudioManagerTest, WithTheGymMusicSilentTheFightMusicStaysSilent) {
  // Music switched off, or a second fade after the first one has finished.
  audio->idleBGMSource->SetVolume(0);
  audio->fightBGMSource->SetVolume(1);
  audio->fightBGMSource->clip = audio->gameSounds[0];
  audio->fightBGMSource->Play();
  for (int i = 0; i < 50; ++i) runtime.Frame(kStep);
  ASSERT_GT(audio->fightBGMSource->time(), 0.4f);

  audio->PlayFightSound();
  EXPECT_FLOAT_EQ(audio->fightBGMSource->time(), 0);  // restarted from its beginning
  runtime.Frame(kStep);
  EXPECT_EQ(engine.routineCount(), 0u);
  EXPECT_FLOAT_EQ(audio->fightBGMSource->volume(), 0);
  EXPECT_TRUE(audio->fightBGMSource->isPlaying());
}

TEST_F(AudioManagerTest, MuteCallsSetFlagsAndLeaveVolumes) {
  audio->muteInteractIdleSound(true);
  audio->muteInteractFightSound(true);
  EXPECT_TRUE(audio->idleBGMSource->mute());
  for (auto* s : {audio->fightBGMSource, audio->fightSoundSource, audio->otherFightSoundSource})
    EXPECT_TRUE(s->mute());
  EXPECT_FALSE(audio->UISoundSource->mute());
  EXPECT_FLOAT_EQ(audio->idleBGMSource->volume(), 1);
  audio->muteInteractFightSound(false);
  EXPECT_FALSE(audio->fightBGMSource->mute());
}

TEST_F(AudioManagerTest, AShortClipTableIsReportedNotRead) {
  audio->gameSounds.resize(3);
  audio->playFightSound(SoundName::VoiceKO);
  EXPECT_FALSE(audio->fightSoundSource->isPlaying());
  ASSERT_FALSE(kg::Log::Lines().empty());
  EXPECT_NE(kg::Log::Lines().back().find("gameSounds has no entry for SoundName 8"),
            std::string::npos);
}

// The game scene's own sound: the gym music from the start, one clip per SoundName, and the
// cross-fade on the scene's sources.
TEST(AudioManagerSceneTest, TheGameSceneCarriesEverySourceAndClip) {
  {
    kg::Runtime runtime;
    kg::Engine& engine = runtime.engine();
    content::RunStartupHook();
    content::RegisterScenes(engine);
    engine.LoadSceneNow(1);
    runtime.Frame(1.0 / 60);
    AudioManager* audio = AudioManager::Instance;
    ASSERT_NE(audio, nullptr);
    for (auto* s : {audio->fightBGMSource, audio->UISoundSource, audio->idleBGMSource,
                    audio->fightSoundSource, audio->otherFightSoundSource})
      ASSERT_NE(s, nullptr);
    ASSERT_EQ(audio->gameSounds.size(), static_cast<std::size_t>(kSoundNameCount));
    for (const auto& clip : audio->gameSounds) EXPECT_NE(clip, nullptr);
    EXPECT_NE(audio->upgradeClick, nullptr);
    EXPECT_NE(audio->collectClick, nullptr);
    EXPECT_TRUE(audio->idleBGMSource->isPlaying());
    EXPECT_TRUE(audio->idleBGMSource->loop);

    audio->PlayFightSound();
    // 25 steps of 0.04 s: about 1 s at 60 frames a second, though each wait ends between
    // frames (whole frames each would take 1.25 s).
    for (int i = 0; i < 54; ++i) runtime.Frame(1.0 / 60);
    EXPECT_GT(audio->idleBGMSource->volume(), 0);
    for (int i = 0; i < 8; ++i) runtime.Frame(1.0 / 60);
    EXPECT_FLOAT_EQ(audio->idleBGMSource->volume(), 0);
    EXPECT_FLOAT_EQ(audio->fightBGMSource->volume(), 1);
    EXPECT_TRUE(audio->fightBGMSource->isPlaying());
    EXPECT_TRUE(audio->idleBGMSource->isPlaying());  // silent, not stopped
  }
}

}  // namespace
