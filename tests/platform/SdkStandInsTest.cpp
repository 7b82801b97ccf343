// The social, install-attribution and second-ad-network stand-ins, and the Services owner that
// configures them for a run.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ScratchDir.h"
#include "platform/base/Log.h"
#include "platform/run/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/sdk/InstallAttribution.h"
#include "platform/sdk/SecondAdNetwork.h"
#include "platform/sdk/Services.h"
#include "platform/sdk/SocialSdk.h"

namespace kg {
namespace {

// At 60 frames a second, 30 frames make half a second and 60 make a whole one, which is how the
// frame numbers expected below come about.
constexpr double kStep = 1.0 / 60;
// Parentheses matter here: with braces the same two arguments would be read as a list of
// characters, giving a two-letter string instead of 86 letters. A long run of one letter also
// cannot match ordinary log text by chance.
const std::string kSdkKey(86, 'S');
const std::string kApiKey = "APIKEY0123456789APIKEY0123456789";

// Flattens each record to one string, so a whole history compares in one expectation: the call
// alone when it has no detail, as "init", otherwise both with a space between, as "setSdkKey key
// set".
std::vector<std::string> Calls(const std::vector<ServiceCall>& calls) {
  std::vector<std::string> out;
  for (const ServiceCall& c : calls)
    out.push_back(c.detail.empty() ? c.call : c.call + " " + c.detail);
  return out;
}

// The frame is an absolute count, not a number of frames to add: RunTo 30 followed by RunTo 200
// runs 170 more, and a count already reached runs none.
void RunTo(Runtime& runtime, int64_t frame) {
  while (runtime.engine().time().frameCount < frame) runtime.Frame(kStep);
}

bool LogMentions(const std::string& needle) {
  for (const std::string& line : Log::Lines())
    if (line.find(needle) != std::string::npos) return true;
  return false;
}

// The social SDK as the game's start-up and resume use it: activate at once when initialised,
// else initialise and activate from the callback.
TEST(SocialSdkTest, InitialisesInTheNextFrameAndActivatesFromTheCallback) {
  Runtime runtime;
  SocialSdk social;
  // The callback given to Init holds social by reference and runs later, inside a frame, so social
  // has to stay alive until that frame has run.
  const auto initialiseOrActivate = [&] {
    if (social.IsInitialized())
      social.ActivateApp();
    else
      social.Init([&] { social.ActivateApp(); });
  };
  // This takes the Init branch, and no callback may run inside the call itself: the record holds
  // nothing but "init" until a frame passes.
  initialiseOrActivate();
  EXPECT_FALSE(social.IsInitialized());
  EXPECT_EQ(Calls(social.calls()), (std::vector<std::string>{"init"}));
  RunTo(runtime, 1);
  EXPECT_TRUE(social.IsInitialized());
  // Now initialised, the same lambda takes the direct branch. That accounts for the second of the
  // two adjacent "activateApp" entries; the first came from the callback.
  initialiseOrActivate();
  social.LogAppEvent("level_achieved");
  social.LogAppEvent("rewarded_shown", 2.5);
  EXPECT_EQ(
      Calls(social.calls()),
      (std::vector<std::string>{"init", "initialized", "activateApp", "activateApp",
                                "logAppEvent level_achieved", "logAppEvent rewarded_shown 2.5"}));
}

TEST(SocialSdkTest, CallsBeforeInitialisationAreRefusedAndLoggedOnce) {
  Runtime runtime;
  SocialSdk social;
  // Init is never called here. Both calls are still recorded, each with its refusal in the detail,
  // so the record shows what was attempted.
  social.ActivateApp();
  social.LogAppEvent("unlocked_unit");
  EXPECT_EQ(Calls(social.calls()),
            (std::vector<std::string>{"activateApp not initialised",
                                      "logAppEvent unlocked_unit (not initialised)"}));
  // Each matching line adds one, as the comparison converts to 0 or 1. Two refused calls must
  // leave a single warning.
  int warnings = 0;
  for (const std::string& line : Log::Lines())
    warnings += line.find("social sdk") != std::string::npos;
  EXPECT_EQ(warnings, 1);
}

TEST(InstallAttributionTest, OneClientPerKeyAndTheKeyIsNeverShown) {
  Runtime runtime;
  InstallAttribution attribution;
  AttributionClient& client = attribution.GetInstance(kApiKey);
  // Comparing addresses proves that the second lookup returns the same client rather than an equal
  // one.
  EXPECT_EQ(&attribution.GetInstance(kApiKey), &client);
  client.Connect();
  client.SendEvent("level");
  client.SendEvent("purchase", "4.99");
  EXPECT_TRUE(client.connected());

  // Without a key there is still a client to call, distinct from the keyed one. Its calls are
  // recorded, but Connect leaves it unconnected.
  AttributionClient& keyless = attribution.GetInstance("");
  EXPECT_NE(&keyless, &client);
  keyless.Connect();
  keyless.SendEvent("level");
  EXPECT_FALSE(keyless.connected());

  // A lookup is recorded even when it finds an existing client, hence two "getInstance key set"
  // entries. The details say only whether a key is set, never which.
  EXPECT_EQ(Calls(attribution.calls()),
            (std::vector<std::string>{"getInstance key set", "getInstance key set",
                                      "connect key set", "sendEvent level (key set)",
                                      "sendEvent purchase=4.99 (key set)", "getInstance key empty",
                                      "connect key empty", "sendEvent level (key empty)"}));
  int warnings = 0;
  // The keyless client both connects and sends an event, yet the missing key may be warned about
  // just once. The same pass checks every line for the key itself.
  for (const std::string& line : Log::Lines()) {
    EXPECT_EQ(line.find(kApiKey), std::string::npos) << line;
    warnings += line.find("without an API key") != std::string::npos;
  }
  EXPECT_EQ(warnings, 1);
}

// One ad behaviour for one kind of ad, with the full list of messages expected, each prefixed by
// the number of the frame that delivered it.
struct NetworkCase {
  AdMode mode;
  bool rewarded;
  std::vector<std::string> messages;
};

// Load at frame 0, show right after frame 30; loads take 0.5 s and ads play 1 s at 60 fps.
TEST(SecondAdNetworkTest, AnswersLoadsAndShowsWithTheModesMessages) {
  // A load begun at frame 0 answers at 0.5 x 60 = 30, and a show asked for after frame 30 answers
  // at 31. A full ad ends 60 frames later, at 91; one closed early ends at 61, halfway through,
  // and so sends no reward messages.
  const std::vector<NetworkCase> cases = {
      {AdMode::Fill,
       true,
       {"30 LOADEDREWARDED", "31 DISPLAYEDREWARDED", "91 REWARDAPPROVEDINFO", "91 REWARDAPPROVED",
        "91 HIDDENREWARDED"}},
      {AdMode::NoFill, true, {"30 LOADREWARDEDFAILED"}},
      {AdMode::FailShow, true, {"30 LOADEDREWARDED", "31 DISPLAYFAILEDREWARDED"}},
      {AdMode::CloseEarly,
       true,
       {"30 LOADEDREWARDED", "31 DISPLAYEDREWARDED", "61 HIDDENREWARDED"}},
      {AdMode::Fill, false, {"30 LOADEDINTER", "31 DISPLAYEDINTER", "91 HIDDENINTER"}},
      {AdMode::NoFill, false, {"30 LOADINTERFAILED"}},
      {AdMode::FailShow, false, {"30 LOADEDINTER", "31 DISPLAYFAILEDINTER"}},
      {AdMode::CloseEarly, false, {"30 LOADEDINTER", "31 DISPLAYEDINTER", "61 HIDDENINTER"}},
  };
  for (const NetworkCase& c : cases) {
    SCOPED_TRACE(std::string(AdService::ModeName(c.mode)) + (c.rewarded ? " rewarded" : " inter"));
    // A new runtime for each case starts the frame count at 0 again, which the frame numbers in
    // the expected messages rely on.
    Runtime runtime;
    Engine& engine = runtime.engine();
    AdServiceOptions options;
    options.mode = c.mode;
    SecondAdNetwork network(options);
    std::vector<std::string> seen;
    network.SetListener("SdkBrimvel", [&](const std::string& message) {
      seen.push_back(std::to_string(engine.time().frameCount) + " " + message);
    });
    network.SetSdkKey(kSdkKey);
    network.InitializeSdk();
    c.rewarded ? network.LoadRewardedVideo() : network.PreloadInterstitial();
    // The load call must not answer from within itself, so game code never gets a message before
    // the call has returned.
    EXPECT_TRUE(seen.empty());
    RunTo(runtime, 30);
    const bool ready =
        c.rewarded ? network.IsRewardedVideoReady() : network.HasPreloadedInterstitial();
    // A network that fails its shows still reports the ad as ready; the failure comes out only
    // when the ad is shown.
    EXPECT_EQ(ready, c.mode != AdMode::NoFill);
    // With no fill there is nothing to show, and the show is still called. The one message seen
    // then is the failed load, and the ignored show must add none.
    c.rewarded ? network.ShowRewardedVideo() : network.ShowInterstitial();
    EXPECT_EQ(seen.size(), 1u) << "a show answers in a later frame";
    // Frame 200 lies well past the last expected message at 91, so a late or repeated one would be
    // caught.
    RunTo(runtime, 200);
    EXPECT_EQ(seen, c.messages);
    // A show uses up its ad, whether it played or failed, and no new one is loaded unasked.
    EXPECT_FALSE(network.IsRewardedVideoReady() || network.HasPreloadedInterstitial());
  }
}

// The hub routes messages by substring; an interstitial or display message must never pass for
// one of the rewarded video's.
TEST(SecondAdNetworkTest, NoOtherMessageContainsARewardedRoutingText) {
  const std::vector<std::string> routed = {"LOADEDREWARDED", "LOADREWARDEDFAILED", "HIDDENREWARDED",
                                           "REWARDAPPROVED"};
  // REWARDAPPROVEDINFO is left out because it does contain a routed text, REWARDAPPROVED.
  const std::vector<std::string> others = {
      SecondAdNetwork::kDisplayedRewarded,     SecondAdNetwork::kDisplayFailedRewarded,
      SecondAdNetwork::kLoadedInterstitial,    SecondAdNetwork::kLoadInterstitialFailed,
      SecondAdNetwork::kDisplayedInterstitial, SecondAdNetwork::kDisplayFailedInterstitial,
      SecondAdNetwork::kHiddenInterstitial,
  };
  // The search runs one way, as routing does: a routed text inside a message is the clash, not a
  // message inside a routed text.
  for (const std::string& message : others)
    for (const std::string& text : routed)
      EXPECT_EQ(message.find(text), std::string::npos) << message;
}

TEST(SecondAdNetworkTest, RecordsCallsWithoutTheKeyAndDropsMessagesWithoutAListener) {
  Runtime runtime;
  SecondAdNetwork network;
  int delivered = 0;
  network.SetSdkKey(kSdkKey);
  network.InitializeSdk();
  // The listener is in place for the ignored show and both loads, so a count of 0 also proves that
  // none of them answers at once.
  network.SetListener("SdkBrimvel", [&](const std::string&) { ++delivered; });
  network.ShowRewardedVideo();  // nothing ready
  network.LoadRewardedVideo();
  network.LoadRewardedVideo();  // one is already on its way
  // Cleared while the load is still under way. Its message then has nobody to go to, but it is
  // recorded all the same and the ad becomes ready.
  network.ClearListener();
  RunTo(runtime, 60);
  EXPECT_EQ(delivered, 0);
  EXPECT_TRUE(network.IsRewardedVideoReady());
  EXPECT_TRUE(network.initialized());
  // Ignored calls stay in the record with their reason, and the single LOADEDREWARDED shows that
  // the repeated load started nothing.
  EXPECT_EQ(Calls(network.calls()),
            (std::vector<std::string>{"setSdkKey key set", "initializeSdk key set",
                                      "setListener SdkBrimvel",
                                      "showRewardedVideo ignored: not ready", "loadRewardedVideo",
                                      "loadRewardedVideo ignored: already loading or ready",
                                      "clearListener SdkBrimvel", "message LOADEDREWARDED"}));
  EXPECT_FALSE(LogMentions(kSdkKey));
}

class ServicesTest : public ::testing::Test {
 protected:
  test::ScratchDir dir;  // outlives the run, whose events file may be in it
  Runtime runtime;
};

TEST_F(ServicesTest, ConfigureSetsUpARunAndResetGoesBackToTheDefaults) {
  // Services is reached through static calls and shared by the tests, so this also checks that
  // nothing configured earlier is still in force.
  EXPECT_EQ(Services::Ads().options().mode, AdMode::Fill);
  EXPECT_FALSE(Services::Analytics().isOpen());

  ServicesConfig config;
  config.ads.mode = AdMode::NoFill;
  config.dataDir = dir.path();
  config.settings.rewardedAdUnit = "unit/r";
  Services::Configure(config);
  EXPECT_EQ(Services::Ads().options().mode, AdMode::NoFill);
  EXPECT_EQ(Services::SecondNetwork().calls().size(), 0u);
  EXPECT_EQ(Services::Settings().rewardedAdUnit, "unit/r");
  Services::Analytics().LogEvent("game_start", "levelArm", 1);
  // The file is read while the service is still open, so the event must reach the disk as it is
  // logged. Its time is 0.0 because no frame has run.
  EXPECT_EQ(test::ReadBytes(dir / Analytics::kFileName),
            R"({"name":"game_start","params":{"levelArm":1},"t":0.0})"
            "\n");

  // Created before the reset and kept past it, so the ad is left holding on to a service that is
  // gone. Using it must throw.
  auto ad = Services::Ads().CreateRewardedAd(Services::Settings().rewardedAdUnit);
  Services::Reset();
  EXPECT_THROW(ad->Load(), std::logic_error) << "an ad outliving its service must not run";
  EXPECT_EQ(Services::Ads().options().mode, AdMode::Fill);
  EXPECT_TRUE(Services::Analytics().events().empty());
  EXPECT_EQ(Services::Settings().rewardedAdUnit, AppSettings{}.rewardedAdUnit);
}

TEST_F(ServicesTest, ConfigureAndResetAreRefusedInsideAFrame) {
  Engine& engine = runtime.engine();
  // Runs inside a frame and tries both calls. Each has its own try block, since a shared one would
  // skip Reset once Configure had thrown, and catching here keeps the exception out of the
  // engine's frame.
  struct Reconfigure : FrameStep {
    int refused = 0;
    void Step() override {
      try {
        Services::Configure(ServicesConfig{});
      } catch (const std::logic_error&) {
        ++refused;
      }
      try {
        Services::Reset();
      } catch (const std::logic_error&) {
        ++refused;
      }
    }
  } step;
  engine.AddStep(StepPhase::Input, &step);
  runtime.Frame(kStep);
  // The engine was given the address of a local object, so it has to be taken off again before the
  // test returns.
  engine.RemoveStep(&step);
  EXPECT_EQ(step.refused, 2);
}

TEST_F(ServicesTest, KeysNeverReachTheLogTheRecordsOrTheEventsFile) {
  ServicesConfig config;
  config.dataDir = dir.path();
  config.settings.applovinSdkKey = kSdkKey;
  config.settings.tenjinApiKey = kApiKey;
  Services::Configure(config);

  // From here each service is used in earnest, through loading, connecting, sending and showing,
  // so that a key has every chance to turn up in what they write.
  SecondAdNetwork& network = Services::SecondNetwork();
  network.SetSdkKey(Services::Settings().applovinSdkKey);
  network.InitializeSdk();
  network.SetListener("SdkBrimvel", [](const std::string&) {});
  network.LoadRewardedVideo();
  AttributionClient& client =
      Services::Attribution().GetInstance(Services::Settings().tenjinApiKey);
  client.Connect();
  client.SendEvent("level", "3");
  Services::Social().Init(nullptr);
  Services::Analytics().LogEvent("game_start", "levelArm", 1);
  auto ad = Services::Ads().CreateRewardedAd(Services::Settings().rewardedAdUnit);
  ad->Load();
  RunTo(runtime, 60);
  ad->Show();
  RunTo(runtime, 200);

  // All output is gathered into one string, so a single search per key covers the log, the call
  // records, the ad record and the events file.
  std::string everything;
  for (const std::string& line : Log::Lines()) everything += line + "\n";
  // The list holds pointers, so the three records are read in place rather than copied.
  for (const auto* calls :
       {&network.calls(), &Services::Attribution().calls(), &Services::Social().calls()})
    for (const ServiceCall& c : *calls) everything += c.call + " " + c.detail + "\n";
  for (const AdRecordEntry& e : Services::Ads().record())
    everything += e.unit + " " + e.event + "\n";
  everything += test::ReadBytes(dir / Analytics::kFileName);
  // Without this check the two searches below would also pass on an empty string.
  ASSERT_NE(everything.find("key set"), std::string::npos) << "the records were read";
  EXPECT_EQ(everything.find(kSdkKey), std::string::npos);
  EXPECT_EQ(everything.find(kApiKey), std::string::npos);
}

}  // namespace
}  // namespace kg
