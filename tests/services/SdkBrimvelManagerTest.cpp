// The SDK hub: social activation at start and on resume, the attribution connect, one hub
// across reloads, and the second network's event texts routed to the installed facade.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "platform/run/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/sdk/Services.h"
#include "services/AdsBase.h"
#include "services/ApplovinAd.h"
#include "services/FbManager.h"
#include "services/IRewardedVideo.h"
#include "services/RewardedVideoImp.h"
#include "services/SdkBrimvelManager.h"
#include "services/TestReward.h"

namespace {

// One frame at sixty per second, so RunFor(0.1) runs six frames and RunFor(0.6) thirty-six.
constexpr double kStep = 1.0 / 60;
const std::string kApiKey = "APIKEY0123456789APIKEY0123456789";

// Flattens each record to "call detail", or to the bare call when it has no detail, so that a
// whole sequence can be compared with a literal list, order included.
std::vector<std::string> Calls(const std::vector<kg::ServiceCall>& calls) {
  std::vector<std::string> out;
  for (const kg::ServiceCall& c : calls)
    out.push_back(c.detail.empty() ? c.call : c.call + " " + c.detail);
  return out;
}

// Stands in for the reward listener: each override appends its name, which shows both which
// callback ran and how often. setCallBack notes only the number of actions and drops them, so none
// can run from here.
class RecordingVideo : public IRewardedVideo {
 public:
  std::vector<std::string> calls;
  void RewardedVideoLoaded() override { calls.push_back("Loaded"); }
  void RewardedVideoFailedToLoad() override { calls.push_back("FailedToLoad"); }
  void RewardedVideoRewardUser() override { calls.push_back("RewardUser"); }
  void RewardedVideoClosed() override { calls.push_back("Closed"); }
  void setCallBack(std::vector<std::function<void()>> action) override {
    calls.push_back("setCallBack " + std::to_string(action.size()));
  }
};

// The runtime owns the engine. The raw engine pointer is good only while that runtime lives, and
// Open replaces both together.
struct SdkBrimvelManagerTest : ::testing::Test {
  std::unique_ptr<kg::Runtime> runtime;
  kg::Engine* engine = nullptr;

  void Open(kg::AdMode mode = kg::AdMode::Fill) {
    kg::Runtime::Config config;
    // emplace() creates the optional services config and returns a reference to it. It has to come
    // first, because the next line reaches through the same optional.
    config.services.emplace().ads.mode = mode;
    config.services->settings.tenjinApiKey = kApiKey;
    runtime = std::make_unique<kg::Runtime>(config);
    engine = &runtime->engine();
    // The builder stays registered under index 1, so loading scene 1 again runs it again and adds
    // a second hub object, which the reload test depends on.
    engine->RegisterScene(1, "Game", [](kg::Scene& s) {
      s.CreateObject(SdkBrimvelManager::kObjectName)->AddComponent<SdkBrimvelManager>();
      s.CreateObject("TestReward")->AddComponent<TestReward>();
    });
    // Loads at once instead of on a later frame, so tests may take SdkBrimvelManager::Instance()
    // straight after Open.
    engine->LoadSceneNow(1);
  }
  void RunFor(double seconds) {
    // The small margin absorbs rounding in the summed steps. Without it, a sum landing just under
    // the limit would run one frame too many.
    for (double t = 0; t < seconds - 1e-9; t += kStep) runtime->Frame(kStep);
  }
};

TEST_F(SdkBrimvelManagerTest, ActivatesTheSocialSdkAtStartAndOnEveryResume) {
  Open();
  RunFor(0.1);
  EXPECT_EQ(Calls(kg::Services::Social().calls()),
            (std::vector<std::string>{"init", "initialized", "activateApp"}));
  // Start touches only the social SDK. The attribution connect is expected after the resume below.
  EXPECT_TRUE(kg::Services::Attribution().calls().empty());

  engine->Pause(true);
  // Going into pause adds no record. Only the return from it activates the app again.
  EXPECT_EQ(kg::Services::Social().calls().size(), 3u);
  engine->Pause(false);
  EXPECT_EQ(Calls(kg::Services::Social().calls()).back(), "activateApp");
  EXPECT_EQ(Calls(kg::Services::Attribution().calls()),
            (std::vector<std::string>{"getInstance key set", "connect key set"}));
  // The key itself never reaches a record or the log.
  for (const auto& line : kg::Log::Lines()) EXPECT_EQ(line.find(kApiKey), std::string::npos);
  for (const auto& c : kg::Services::Attribution().calls())
    EXPECT_EQ(c.detail.find(kApiKey), std::string::npos);
}

TEST_F(SdkBrimvelManagerTest, AReloadedSceneKeepsTheFirstHub) {
  Open();
  RunFor(0.1);
  SdkBrimvelManager* first = SdkBrimvelManager::Instance();
  ASSERT_NE(first, nullptr);
  engine->LoadScene(1);
  RunFor(0.1);
  EXPECT_EQ(SdkBrimvelManager::Instance(), first);
  EXPECT_EQ(kg::Services::Social().calls().size(), 3u);  // the copy initialised nothing
  int hubs = 0;
  // The comparison yields 0 or 1, so the sum counts hubs by type name across the engine, including
  // one kept from the earlier load.
  engine->ForEachComponent([&](kg::Component* c) { hubs += c->TypeName() == "SdkBrimvelManager"; });
  EXPECT_EQ(hubs, 1);
}

TEST_F(SdkBrimvelManagerTest, WithoutAFacadeTheAdPathDoesNothing) {
  Open();
  RunFor(0.1);
  SdkBrimvelManager* hub = SdkBrimvelManager::Instance();
  EXPECT_EQ(hub->adsBase(), nullptr);
  EXPECT_EQ(hub->tenjinManager(), nullptr);
  ASSERT_NE(hub->fbManager(), nullptr);
  // With no facade installed both calls must return quietly. The empty record below also covers
  // TestReward, which the scene builder adds and which asks for a video when it starts.
  hub->testReward();
  hub->onAppLovinEventReceived("HIDDENREWARDED");
  EXPECT_TRUE(kg::Services::SecondNetwork().calls().empty());
}

TEST_F(SdkBrimvelManagerTest, EventTextsRouteByTheFirstMatchingRule) {
  Open();
  SdkBrimvelManager* hub = SdkBrimvelManager::Instance();
  hub->InstallAdsBase(std::make_unique<ApplovinAd>());
  RecordingVideo video;
  // The facade gets a plain pointer to a local. The fixture's runtime outlives the test body, so
  // the pointer is cleared at the end, before the local goes away.
  hub->adsBase()->rewardedVideoCallbacks = &video;
  // Rules match on a part of the text, as the "xx" row shows, so their order matters.
  // "REWARDAPPROVEDINFO" contains "REWARDAPPROVED" and would pay a reward if the shorter text were
  // tried first.
  const struct {
    const char* ev;
    const char* routed;  // "" for ignored
  } cases[] = {
      {"REWARDAPPROVEDINFO", ""},
      {"REWARDAPPROVED", "RewardUser"},
      {"LOADEDREWARDED", "Loaded"},
      {"LOADREWARDEDFAILED", "FailedToLoad"},
      {"HIDDENREWARDED", "Closed"},
      {"xxHIDDENREWARDEDxx", "Closed"},
      {"DISPLAYEDREWARDED", ""},
      {"LOADEDINTER", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    video.calls.clear();
    hub->onAppLovinEventReceived(c.ev);
    // An empty routed text has to become an empty list. A list holding one empty string would
    // never equal "no callback ran".
    EXPECT_EQ(video.calls, std::string(c.routed).empty() ? std::vector<std::string>{}
                                                         : std::vector<std::string>{c.routed})
        << c.ev;
  }
  hub->adsBase()->rewardedVideoCallbacks = nullptr;
}

TEST_F(SdkBrimvelManagerTest, AnInstalledFacadePlaysTheTestRewardThroughTheSecondNetwork) {
  Open();
  SdkBrimvelManager* hub = SdkBrimvelManager::Instance();
  // Installed before any frame runs, so that TestReward finds the facade when it starts and its
  // request reaches the network.
  hub->InstallAdsBase(std::make_unique<ApplovinAd>());
  RewardedVideoImp video;
  hub->adsBase()->rewardedVideoCallbacks = &video;
  RunFor(0.6);  // TestReward asked for a video when it started; it is ready now
  ASSERT_TRUE(kg::Services::SecondNetwork().IsRewardedVideoReady());
  hub->testReward();
  RunFor(1.2);
  std::vector<std::string> messages;
  for (const auto& line : kg::Log::Lines())
    if (line.find("SdkBrimvelManager") != std::string::npos) messages.push_back(line);
  // Stops the test here if lines are lacking, since size() - 2 is unsigned and would wrap round
  // for a shorter list.
  ASSERT_GE(messages.size(), 3u);
  // The close runs the completion, then the close action.
  EXPECT_NE(messages[messages.size() - 2].find("complete"), std::string::npos);
  EXPECT_NE(messages.back().find("closed"), std::string::npos);
  hub->adsBase()->rewardedVideoCallbacks = nullptr;
}

TEST_F(SdkBrimvelManagerTest, ShowingWithoutAReadyVideoLoadsOne) {
  // With NoFill no video becomes ready, so the show call has to fall back to loading.
  Open(kg::AdMode::NoFill);
  ApplovinAd ad;
  ad.InitializeAds();
  ad.ShowRewardedVideo();
  const auto calls = Calls(kg::Services::SecondNetwork().calls());
  ASSERT_FALSE(calls.empty());
  // rfind with position 0 can match only at the start, so a result of 0 means the record begins
  // with this text, whatever detail follows.
  EXPECT_EQ(calls.front().rfind("setSdkKey", 0), 0u);
  EXPECT_EQ(calls.back().rfind("loadRewardedVideo", 0), 0u);
}

TEST(RewardedVideoImpTest, CloseRunsCompletionThenCloseAndTheActionsComeInPairs) {
  RewardedVideoImp video;
  std::vector<std::string> order;
  video.RewardedVideoClosed();  // nothing set: nothing runs
  video.setCallBack({[&] { order.push_back("complete"); }, [&] { order.push_back("close"); }});
  // Earning the reward runs nothing yet. Both actions wait for the close, which runs them in the
  // order given.
  video.RewardedVideoRewardUser();
  EXPECT_TRUE(order.empty());
  video.RewardedVideoClosed();
  EXPECT_EQ(order, (std::vector<std::string>{"complete", "close"}));
  // A lone action has no partner: the list must hold a completion followed by its close action.
  EXPECT_THROW(video.setCallBack({[] {}}), std::invalid_argument);
}

}  // namespace
