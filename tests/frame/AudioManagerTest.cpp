// AudioManager: which source each sound goes to, the cross-fade into the fight music, the mutes.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "content/Scenes.h"
#include "frame/AudioManager.h"
#include "frame/EffectsSource.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Log.h"
#include "platform/run/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "support/GameSceneOnRuntime.h"

namespace {

struct AudioManagerTest : ::testing::Test {
  kg::Runtime runtime;
  kg::Engine& engine = runtime.engine();
  AudioManager* audio = nullptr;
  kg::AudioSource* fighter = nullptr;  // a fighter's own source
  // Four of these steps make one 0.04-s wait of the cross-fade.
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
      kg::GameObject* effects = s.CreateObject("EffectsSource");
      effects->AddComponent<EffectsSource>()->source = effects->AddComponent<kg::AudioSource>();
    });
    engine.LoadSceneNow(0);
    runtime.Frame(kStep);
  }

  std::string LastPlay() const {
    // Only the newest entry of the log is reported, or an empty string when nothing has played.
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
  // Each call is checked before the next is made, since LastPlay sees only the latest play.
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
  // The frame moves the first blow's clip past its start, so a time of 0 after the second call
  // proves a restart.
  runtime.Frame(kStep);
  audio->PlaySound(SoundName::PunchLanded, fighter);
  EXPECT_EQ(fighter->clip->name, "sound4");
  EXPECT_FLOAT_EQ(fighter->time(), 0);
}

TEST_F(AudioManagerTest, CrossFadeTakesTwentyFiveStepsOverOneSecond) {
  audio->idleBGMSource->SetVolume(1);
  // A volume other than 0 or 1, so that the sum checked in the loop exposes a fade that continues
  // from the old level: the first step would then not add up to 1.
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
    // A step is recognised by a change of volume. The one taken inside PlayFightSound came before
    // last was read, which is why the count starts at 1.
    if (idle != last) ++steps;
    last = idle;
    // The two volumes move together: the fight music started from 0, not from 0.7.
    EXPECT_NEAR(idle + audio->fightBGMSource->volume(), 1.f, 1e-5f);
    if (idle == 0 && silentAt < 0) silentAt = kg::Time::time() - start;
  }
  EXPECT_EQ(steps, 25);
  // 25 steps have 24 waits between them, and 24 * 0.04 s is 0.96 s. The tolerance leaves room for
  // one frame of 0.01 s.
  EXPECT_NEAR(silentAt, 0.96, 0.015);
  EXPECT_FLOAT_EQ(audio->fightBGMSource->volume(), 1);
  // The routine must have ended by itself once the fade was complete.
  EXPECT_EQ(engine.routineCount(), 0u);
}

TEST_F(AudioManagerTest, CrossFadeRunsInGameTime) {
  kg::Time::SetTimeScale(0.5f);
  audio->PlayFightSound();
  // Half a second of game time allows about 13 steps of 0.04, leaving the gym music near 0.48. A
  // fade in real time would already be at 0.
  for (int i = 0; i < 100; ++i) runtime.Frame(kStep);  // 1 s real, 0.5 s of game time
  EXPECT_GT(audio->idleBGMSource->volume(), 0.4f);
  // Brings the game time to 1 s, just past the 0.96 s the fade needs.
  for (int i = 0; i < 100; ++i) runtime.Frame(kStep);
  EXPECT_FLOAT_EQ(audio->idleBGMSource->volume(), 0);
  // The scale was set through a static call, so it is put back rather than left at half speed.
  kg::Time::SetTimeScale(1);
}

TEST_F(AudioManagerTest, WithTheGymMusicSilentTheFightMusicStaysSilent) {
  // Music switched off, or a second fade after the first one has finished.
  audio->idleBGMSource->SetVolume(0);
  audio->fightBGMSource->SetVolume(1);
  audio->fightBGMSource->clip = audio->gameSounds[0];
  audio->fightBGMSource->Play();
  for (int i = 0; i < 50; ++i) runtime.Frame(kStep);
  // Makes the restart check below meaningful: the music has to be well under way before its time
  // can be seen to drop to 0.
  ASSERT_GT(audio->fightBGMSource->time(), 0.4f);

  audio->PlayFightSound();
  EXPECT_FLOAT_EQ(audio->fightBGMSource->time(), 0);  // restarted from its beginning
  runtime.Frame(kStep);
  // With nothing to fade out the routine is over within one frame, and the fight music keeps
  // playing at volume 0 although it stood at 1 before.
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
  // The interface sounds belong to neither group, so both mutes leave them audible.
  EXPECT_FALSE(audio->UISoundSource->mute());
  // Muting works beside the volume, so a level set earlier is still there once the mute is lifted.
  EXPECT_FLOAT_EQ(audio->idleBGMSource->volume(), 1);
  audio->muteInteractFightSound(false);
  EXPECT_FALSE(audio->fightBGMSource->mute());
}

TEST_F(AudioManagerTest, AShortClipTableIsReportedNotRead) {
  // Leaves indices 0 to 2, so VoiceKO with its value 8 lies beyond the end. The call must log that
  // and play nothing.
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
    kg::test::OpenGameSceneOn(runtime);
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
    // At 60 frames a second a 0.04-s wait ends between frames; the fade still ends at 1 s, not
    // before 0.9 s nor after 1.03 s (whole frames for each wait would take 1.25 s).
    for (int i = 0; i < 54; ++i) runtime.Frame(1.0 / 60);
    EXPECT_GT(audio->idleBGMSource->volume(), 0);
    for (int i = 0; i < 8; ++i) runtime.Frame(1.0 / 60);
    EXPECT_FLOAT_EQ(audio->idleBGMSource->volume(), 0);
    EXPECT_FLOAT_EQ(audio->fightBGMSource->volume(), 1);
    EXPECT_TRUE(audio->fightBGMSource->isPlaying());
    EXPECT_TRUE(audio->idleBGMSource->isPlaying());  // silent, not stopped
  }
}

// The cross-fade keeps its length whatever the frame rate: the waits keep the time that is left
// when a step falls due between frames, and a slow frame runs every step that is due.
TEST_F(AudioManagerTest, CrossFadeEndsAtOneSecondAtEveryFrameRate) {
  for (const double fps : {60.0, 24.0, 7.0}) {
    SCOPED_TRACE(fps);
    audio->idleBGMSource->SetVolume(1);
    audio->PlayFightSound();
    const double start = kg::Time::time();
    double silentAt = -1;
    while (silentAt < 0 && kg::Time::time() - start < 3) {
      runtime.Frame(1 / fps);
      if (audio->idleBGMSource->volume() == 0) silentAt = kg::Time::time() - start;
    }
    // The last of the 25 steps is due at 0.96 s: it runs in the first frame at or after it.
    EXPECT_GE(silentAt, 0.96 - 1e-6);
    EXPECT_LT(silentAt, 0.96 + 1 / fps);
    EXPECT_FLOAT_EQ(audio->fightBGMSource->volume(), 1);
    // The routine's last wait, after its last step, ends at 1 s.
    while (engine.routineCount() > 0 && kg::Time::time() - start < 1 + 1 / fps)
      runtime.Frame(1 / fps);
    EXPECT_EQ(engine.routineCount(), 0u);
  }
}

// Effects: one-shots on the effects source, clips picked by step or at random, a cap on copies.
struct AudioManagerEffectsTest : AudioManagerTest {
  EffectsSource* carrier = nullptr;

  void SetUp() override {
    AudioManagerTest::SetUp();
    audio->effectSounds.assign(kEffectSoundCount, {});
    for (int e = 0; e < kEffectSoundCount; ++e)
      audio->effectSounds[static_cast<std::size_t>(e)] = {
          kg::AudioClip::Make("effect" + std::to_string(e), 0.5f)};
    audio->effectSounds[static_cast<std::size_t>(EffectSound::Tap)] = {
        kg::AudioClip::Make("tap_1", 0.3f), kg::AudioClip::Make("tap_2", 0.3f),
        kg::AudioClip::Make("tap_3", 0.3f)};
    auto& steps = audio->effectSounds[static_cast<std::size_t>(EffectSound::Purchase)];
    steps.clear();
    for (int k = 1; k <= 8; ++k)
      steps.push_back(kg::AudioClip::Make("purchase_" + std::to_string(k), 0.2f));
    carrier = EffectsSource::Instance;
    ASSERT_NE(carrier, nullptr);
    kg::AudioListener::ClearPlays();
  }

  std::vector<std::string> Plays() const {
    std::vector<std::string> out;
    for (const auto& p : kg::AudioListener::Plays()) out.push_back(p.clip);
    return out;
  }
};

TEST_F(AudioManagerEffectsTest, APurchaseRisesOneStepForEachDoublingOfTheLevel) {
  const struct {
    int level;
    const char* clip;
  } cases[] = {{0, "purchase_1"},  {1, "purchase_1"},   {2, "purchase_2"},   {3, "purchase_2"},
               {4, "purchase_3"},  {7, "purchase_3"},   {8, "purchase_4"},   {31, "purchase_5"},
               {64, "purchase_7"}, {128, "purchase_8"}, {5000, "purchase_8"}};
  for (const auto& c : cases) {
    kg::AudioListener::ClearPlays();
    AudioManager::PlayPurchase(c.level);
    ASSERT_EQ(Plays().size(), 1u) << c.level;
    EXPECT_EQ(Plays()[0], c.clip) << "level " << c.level;
    EXPECT_TRUE(kg::AudioListener::Plays()[0].oneShot);
    EXPECT_EQ(kg::AudioListener::Plays()[0].source, "EffectsSource");
    runtime.Frame(0.3);  // the copy has ended
  }
}

TEST_F(AudioManagerEffectsTest, NoMoreThanThreeCopiesOfOneSoundAtOnce) {
  for (int i = 0; i < 10; ++i) AudioManager::PlayEffect(EffectSound::SwingLight);
  EXPECT_EQ(Plays().size(), static_cast<std::size_t>(AudioManager::kMaxCopies));
  // Another sound is not held back by the first one's copies.
  AudioManager::PlayEffect(EffectSound::Claim);
  EXPECT_EQ(Plays().back(), "effect" + std::to_string(static_cast<int>(EffectSound::Claim)));
  // Once the copies have ended (0.5 s), the sound plays again; the long ones one at a time.
  runtime.Frame(0.6);
  AudioManager::PlayEffect(EffectSound::SwingLight);
  EXPECT_EQ(Plays().size(), static_cast<std::size_t>(AudioManager::kMaxCopies) + 2);
  kg::AudioListener::ClearPlays();
  AudioManager::PlayEffect(EffectSound::CrowdCheer);
  AudioManager::PlayEffect(EffectSound::CrowdCheer);
  EXPECT_EQ(Plays().size(), 1u);
}

TEST_F(AudioManagerEffectsTest, RepeatedTapsNeverPlayTheSameClipTwiceInARow) {
  std::set<std::string> heard;
  std::string last;
  for (int i = 0; i < 30; ++i) {
    kg::AudioListener::ClearPlays();
    AudioManager::PlayEffect(EffectSound::Tap);
    ASSERT_EQ(Plays().size(), 1u);
    EXPECT_NE(Plays()[0], last);
    last = Plays()[0];
    heard.insert(last);
    runtime.Frame(0.35);
  }
  EXPECT_EQ(heard.size(), 3u) << "every copy is used";
}

TEST_F(AudioManagerEffectsTest, AnEffectAskedForUnderAnAdWaitsForTheSoundToReturn) {
  kg::AudioListener::SetVolume(0);  // an ad has opened
  AudioManager::PlayEffect(EffectSound::BonusCatch);
  EXPECT_TRUE(Plays().empty());
  runtime.Frame(kStep);
  kg::AudioListener::SetVolume(1);  // and closed
  runtime.Frame(kStep);
  ASSERT_EQ(Plays().size(), 1u);
  EXPECT_EQ(kg::AudioListener::Plays()[0].volume, 1);
  // With the sound switched off it plays unheard after the short wait.
  kg::AudioListener::SetVolume(0);
  AudioManager::PlayEffect(EffectSound::BonusCatch);
  for (int i = 0; i < 70; ++i) runtime.Frame(kStep);
  ASSERT_EQ(Plays().size(), 2u);
  EXPECT_EQ(kg::AudioListener::Plays()[1].volume, 0);
  kg::AudioListener::SetVolume(1);
}

TEST_F(AudioManagerEffectsTest, TheResultStingWaitsForTheAdThatOpensAfterIt) {
  AudioManager::PlayResult(true);
  runtime.Frame(kStep);
  kg::AudioListener::SetVolume(0);  // the interstitial opens the next frame
  for (int i = 0; i < 100; ++i) runtime.Frame(kStep);
  EXPECT_TRUE(Plays().empty()) << "not under the ad";
  kg::AudioListener::SetVolume(1);
  runtime.Frame(kStep);
  ASSERT_EQ(Plays().size(), 1u);
  EXPECT_EQ(Plays()[0], "sound9");  // the Win slot
  AudioManager::PlayResult(false);
  for (int i = 0; i < 25; ++i) runtime.Frame(kStep);
  EXPECT_EQ(Plays().back(), "sound10");  // no ad: the Lose slot after the short wait
}

TEST_F(AudioManagerEffectsTest, AMissingClipOrSourceIsReportedNotPlayed) {
  audio->effectSounds.resize(3);
  AudioManager::PlayEffect(EffectSound::Claim);
  EXPECT_TRUE(Plays().empty());
  ASSERT_FALSE(kg::Log::Lines().empty());
  EXPECT_NE(kg::Log::Lines().back().find("effectSounds has no clip for EffectSound 9"),
            std::string::npos);
  audio->effectSounds.assign(kEffectSoundCount, {kg::AudioClip::Make("x", 0.1f)});
  carrier->source = nullptr;
  AudioManager::PlayEffect(EffectSound::Claim);
  EXPECT_TRUE(Plays().empty());
  EXPECT_NE(kg::Log::Lines().back().find("no EffectsSource with a source"), std::string::npos);
}

// The game scene's effects: every EffectSound has its clips, and the effects' source outlives
// a reload, so a claim that reloads the scene is still sounding in the new one.
TEST(AudioManagerSceneTest, TheEffectsSourceSurvivesTheReloadThatAClaimCauses) {
  kg::Runtime runtime;
  kg::Engine& engine = kg::test::OpenGameSceneOn(runtime);
  ASSERT_NE(AudioManager::Instance, nullptr);
  ASSERT_EQ(AudioManager::Instance->effectSounds.size(),
            static_cast<std::size_t>(kEffectSoundCount));
  for (const auto& clips : AudioManager::Instance->effectSounds) {
    EXPECT_FALSE(clips.empty());
    for (const auto& clip : clips) EXPECT_NE(clip, nullptr);
  }
  EffectsSource* carrier = EffectsSource::Instance;
  ASSERT_NE(carrier, nullptr);
  ASSERT_NE(carrier->source, nullptr);

  AudioManager::PlayEffect(EffectSound::Claim);
  engine.LoadScene(1);  // as the claim does, after the frame
  for (int i = 0; i < 3; ++i) runtime.Frame(1.0 / 60);
  EXPECT_EQ(EffectsSource::Instance, carrier) << "the first carrier stays, the new one went";
  int carriers = 0;
  engine.ForEachComponent([&](kg::Component* c) { carriers += c->TypeName() == "EffectsSource"; });
  EXPECT_EQ(carriers, 1);
  ASSERT_NE(AudioManager::Instance, nullptr);
  EXPECT_FALSE(carrier->gameObject()->destroyPending());
  EXPECT_EQ(kg::AudioListener::Plays().back().clip, "gym_music") << "the new scene's music";
  // The new scene's manager plays on the same carrier.
  AudioManager::PlayEffect(EffectSound::Claim);
  EXPECT_EQ(kg::AudioListener::Plays().back().source, "EffectsSource");
}

}  // namespace
