// AdmodController on the ad-service stand-in: every path of the rewarded video and the
// interstitial, the volume an ad leaves behind, and the one controller across scene reloads.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/audio/AudioListener.h"
#include "platform/base/Log.h"
#include "platform/run/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/sdk/Services.h"
#include "platform/store/Prefs.h"
#include "services/AdmodController.h"

namespace {

constexpr double kStep = 1.0 / 60;

struct AdmodControllerTest : ::testing::Test {
  std::unique_ptr<kg::Runtime> runtime;
  kg::Engine* engine = nullptr;
  int completes = 0;
  int fails = 0;

  // Loads take 0.5 s and an ad plays 1 s, as the stand-in's defaults.
  void Start(kg::AdMode mode) {
    runtime.reset();  // one at a time: the old run ends before the next begins
    kg::Runtime::Config config;
    config.services.emplace().ads.mode = mode;
    runtime = std::make_unique<kg::Runtime>(config);
    engine = &runtime->engine();
    engine->RegisterScene(1, "Game", [](kg::Scene& s) {
      s.CreateObject("AdmodController")->AddComponent<AdmodController>();
    });
    engine->LoadSceneNow(1);
    RunFor(0.6);
  }
  void RunFor(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += kStep) runtime->Frame(kStep);
  }
  // Runs frames until `line` is in the record (at most 5 s).
  void RunUntil(const std::string& line) {
    for (int i = 0; i < 300 && Count(line) == 0; ++i) runtime->Frame(kStep);
    ASSERT_GT(Count(line), 0) << line;
  }
  void AskForVideo() {
    AdmodController::instance->ShowWitchCallback([this] { ++completes; }, [this] { ++fails; });
  }
  // The ad-service record as "kind event" lines, from entry `from` on.
  std::vector<std::string> Record(std::size_t from = 0) const {
    std::vector<std::string> out;
    const auto& record = kg::Services::Ads().record();
    for (std::size_t i = from; i < record.size(); ++i)
      out.push_back(record[i].kind + " " + record[i].event);
    return out;
  }
  int Count(const std::string& line, std::size_t from = 0) const {
    int n = 0;
    for (const auto& l : Record(from)) n += l == line;
    return n;
  }
};

TEST_F(AdmodControllerTest, StartInitialisesAndLoadsOneAdOfEachKind) {
  Start(kg::AdMode::Fill);
  EXPECT_EQ(Record(), (std::vector<std::string>{"app initialize", "interstitial load",
                                                "rewarded load", "app initialized",
                                                "interstitial loaded", "rewarded loaded"}));
}

TEST_F(AdmodControllerTest, RewardedVideoPathsByAdMode) {
  const struct {
    kg::AdMode mode;
    int completes, fails;
    bool shown;     // the video opened, so the volume went to 0
    int nextLoads;  // rewarded loads requested after the show
  } cases[] = {
      {kg::AdMode::Fill, 1, 0, true, 1},
      {kg::AdMode::CloseEarly, 0, 0, true, 1},
      {kg::AdMode::FailShow, 0, 1, false, 0},
      {kg::AdMode::NoFill, 0, 0, false, 0},
  };
  for (const auto& c : cases) {
    const std::string mode(kg::AdService::ModeName(c.mode));
    completes = fails = 0;
    Start(c.mode);
    const std::size_t before = kg::Services::Ads().record().size();
    AskForVideo();
    RunFor(0.1);
    EXPECT_FLOAT_EQ(kg::AudioListener::volume(), c.shown ? 0.f : 1.f) << mode;
    RunFor(1.5);
    EXPECT_EQ(completes, c.completes) << mode;
    EXPECT_EQ(fails, c.fails) << mode;
    EXPECT_FLOAT_EQ(kg::AudioListener::volume(), 1) << mode;
    EXPECT_EQ(Count("rewarded load", before), c.nextLoads) << mode;
    EXPECT_EQ(Count("rewarded show", before), c.mode == kg::AdMode::NoFill ? 0 : 1) << mode;
  }
}

TEST_F(AdmodControllerTest, TheVolumeAfterAnAdIsTheOneTheSoundSwitchHolds) {
  for (const int soundState : {0, 1}) {
    Start(kg::AdMode::Fill);
    kg::Prefs::SetInt("soundState", soundState);
    kg::AudioListener::SetVolume(soundState == 0 ? 1.f : 0.f);
    AskForVideo();
    RunFor(0.1);
    EXPECT_FLOAT_EQ(kg::AudioListener::volume(), 0);
    RunFor(1.5);
    EXPECT_FLOAT_EQ(kg::AudioListener::volume(), soundState == 0 ? 1.f : 0.f) << soundState;
    AdmodController::instance->ShowInterstitial();
    RunFor(1.5);
    EXPECT_FLOAT_EQ(kg::AudioListener::volume(), soundState == 0 ? 1.f : 0.f) << soundState;
  }
}

TEST_F(AdmodControllerTest, ACompletionThatFailsRunsOnceAndIsLogged) {
  Start(kg::AdMode::Fill);
  AdmodController::instance->ShowWitchCallback(
      [this] {
        ++completes;
        throw std::runtime_error("claim broke");
      },
      nullptr);
  RunFor(1.6);
  EXPECT_EQ(completes, 1);
  bool logged = false;
  for (const auto& line : kg::Log::Lines()) logged |= line.find("claim broke") != std::string::npos;
  EXPECT_TRUE(logged);
  // The controller goes on: the next video loads after the close.
  EXPECT_EQ(Count("rewarded loaded"), 2);
}

TEST_F(AdmodControllerTest, AskingBeforeAVideoIsLoadedShowsNothingAndTheLastPairWins) {
  Start(kg::AdMode::Fill);
  AskForVideo();
  RunUntil("rewarded closed");  // the first video is used up; the next one loads 0.5 s later
  ASSERT_EQ(completes, 1);
  const std::size_t before = kg::Services::Ads().record().size();
  int firstPair = 0;
  AdmodController::instance->ShowWitchCallback([&] { ++firstPair; }, nullptr);
  EXPECT_EQ(Count("rewarded show", before), 0);
  AskForVideo();
  RunFor(0.6);
  // Neither request is shown later by itself; a new request shows with the pair given last.
  EXPECT_EQ(Count("rewarded show", before), 0);
  AskForVideo();
  RunFor(1.6);
  EXPECT_EQ(firstPair, 0);
  EXPECT_EQ(completes, 2);
}

TEST_F(AdmodControllerTest, InterstitialRequestsTheNextWhileOpenAndRestoresTheVolume) {
  Start(kg::AdMode::Fill);
  const std::size_t before = kg::Services::Ads().record().size();
  AdmodController::instance->ShowInterstitial();
  EXPECT_EQ(Record(before), (std::vector<std::string>{"interstitial show", "interstitial load"}));
  RunFor(0.1);
  EXPECT_FLOAT_EQ(kg::AudioListener::volume(), 0);
  RunFor(1.0);
  EXPECT_FLOAT_EQ(kg::AudioListener::volume(), 1);
  EXPECT_EQ(Count("interstitial closed", before), 1);
}

TEST_F(AdmodControllerTest, NoInterstitialLoadedMeansNoAdAndNoRequest) {
  Start(kg::AdMode::NoFill);
  const std::size_t before = kg::Services::Ads().record().size();
  AdmodController::instance->ShowInterstitial();
  RunFor(0.6);
  EXPECT_TRUE(Record(before).empty());
}

TEST_F(AdmodControllerTest, AReloadedSceneKeepsTheFirstControllerAndItsAds) {
  Start(kg::AdMode::Fill);
  AdmodController* first = AdmodController::instance;
  const std::size_t before = kg::Services::Ads().record().size();
  engine->LoadScene(1);
  RunFor(0.6);
  EXPECT_EQ(AdmodController::instance, first);
  EXPECT_TRUE(Record(before).empty());  // the copy neither initialised nor loaded anything
  int controllers = 0;
  engine->ForEachComponent(
      [&](kg::Component* c) { controllers += c->TypeName() == "AdmodController"; });
  EXPECT_EQ(controllers, 1);
  EXPECT_EQ(first->gameObject()->scene(), &engine->PersistentScene());
  AskForVideo();
  RunFor(1.6);
  EXPECT_EQ(completes, 1);
}

TEST_F(AdmodControllerTest, ARewardThatArrivesAfterTheSceneWasReplacedCallsNothing) {
  Start(kg::AdMode::Fill);
  AskForVideo();
  RunFor(0.1);  // the video is open
  engine->LoadScene(1);
  RunUntil("rewarded closed");
  EXPECT_EQ(completes, 0);
  EXPECT_FLOAT_EQ(kg::AudioListener::volume(), 1);
  RunFor(0.6);
  EXPECT_EQ(Count("rewarded loaded"), 2);  // the controller goes on with the next video
}

}  // namespace
