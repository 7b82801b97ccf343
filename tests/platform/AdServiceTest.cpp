// The ad service stand-in, driven frame by frame with the real engine: which events arrive, in
// which frame, in each ad mode.
#include "platform/sdk/AdService.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/run/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"

namespace kg {
namespace {

// Frame numbers in the expectations are counted in this step: at 60 frames a second the
// half-second load takes 30 frames and the one-second ad takes 60. Another value here would shift
// nearly every expected event.
constexpr double kStep = 1.0 / 60;

// The load and play lengths stay at their defaults, and the expected frame numbers depend on those
// defaults.
AdServiceOptions Options(AdMode mode, bool autoClose = true) {
  AdServiceOptions options;
  options.mode = mode;
  options.autoClose = autoClose;
  return options;
}

// Turns a code into text so that a mismatch in `seen` can be read directly. The switch has no
// default case; a value outside the listed ones falls through to the "?".
std::string CodeName(AdErrorCode code) {
  switch (code) {
    case AdErrorCode::InvalidRequest:
      return "InvalidRequest";
    case AdErrorCode::NoFill:
      return "NoFill";
    case AdErrorCode::ShowFailed:
      return "ShowFailed";
    case AdErrorCode::AnotherAdShowing:
      return "AnotherAdShowing";
  }
  return "?";
}

// Runs frames and writes down every event of the watched ads as "FRAME [tag ]event".
class AdServiceTest : public ::testing::Test {
 protected:
  // Must be declared before `engine`, whose initializer reads it: members are initialized in
  // declaration order.
  std::unique_ptr<Runtime> runtime = std::make_unique<Runtime>();
  Engine* engine = &runtime->engine();
  std::vector<std::string> seen;

  // A fresh engine (frame 0, time 0) for the next case of a table.
  void Restart() {
    // The old runtime is destroyed before its successor is built. Assigning straight from
    // make_unique would have both alive for a moment, and `engine` must be fetched again because
    // it pointed into the old one.
    runtime.reset();
    runtime = std::make_unique<Runtime>();
    engine = &runtime->engine();
    seen.clear();
  }

  // Shared ownership is required: a service that no shared_ptr owns throws when asked to create an
  // ad, as MisuseFailsLoudly checks.
  std::shared_ptr<AdService> MakeService(AdServiceOptions options) {
    return std::make_shared<AdService>(options);
  }

  // The frame is read when the event arrives, so comparing `seen` checks order and timing
  // together. An untagged event reads "31 opening", a tagged one "31 first opening".
  void Note(const std::string& tag, const std::string& event) {
    seen.push_back(std::to_string(engine->time().frameCount) + " " +
                   (tag.empty() ? "" : tag + " ") + event);
  }

  // The handlers outlive this call, so they hold their own copy of the tag. They also hold `this`,
  // so a watched ad must not deliver events after the fixture is gone.
  void Watch(Ad& ad, std::string tag = "") {
    ad.onAdLoaded.Add("Test.Loaded", [this, tag] { Note(tag, "loaded"); });
    ad.onAdFailedToLoad.Add("Test.FailedToLoad", [this, tag](const AdError& e) {
      Note(tag, "failedToLoad " + CodeName(e.code));
    });
    ad.onAdOpening.Add("Test.Opening", [this, tag] { Note(tag, "opening"); });
    ad.onAdClosed.Add("Test.Closed", [this, tag] { Note(tag, "closed"); });
    ad.onAdFailedToShow.Add("Test.FailedToShow", [this, tag](const AdError& e) {
      Note(tag, "failedToShow " + CodeName(e.code));
    });
    // The cast gives null for the other kind of ad, so one Watch() serves both and adds the reward
    // handler just where that event exists.
    if (auto* rewarded = dynamic_cast<RewardedAd*>(&ad)) {
      rewarded->onUserEarnedReward.Add("Test.Earned", [this, tag](const AdReward& r) {
        Note(tag, "earnedReward " + r.type + " " + std::to_string(static_cast<int>(r.amount)));
      });
    }
    if (auto* interstitial = dynamic_cast<InterstitialAd*>(&ad)) {
      interstitial->onAdLeavingApplication.Add("Test.Leaving",
                                               [this, tag] { Note(tag, "leavingApplication"); });
    }
  }

  // Also notes when the service's on-screen state changes, after the frame's events.
  void RunTo(int64_t frame, const AdService* service = nullptr) {
    // The target is an absolute frame number, not a count, and a frame already reached runs
    // nothing. A call made after RunTo(30) therefore happens between frames 30 and 31.
    while (engine->time().frameCount < frame) {
      // The state is sampled on both sides of Frame(), so a change made between frames, such as a
      // CloseShowingAd() from the test itself, adds no "hidden" line.
      const bool before = service && service->IsShowing();
      runtime->Frame(kStep);
      if (service && service->IsShowing() != before) Note("", before ? "hidden" : "showing");
    }
  }

  std::shared_ptr<Ad> Make(AdService& service, AdKind kind) {
    if (kind == AdKind::Rewarded) return service.CreateRewardedAd("unit/rewarded");
    return service.CreateInterstitialAd("unit/interstitial");
  }
};

// `events` is the complete expected list, including the "showing" and "hidden" lines that RunTo()
// adds, so an extra event fails the case as surely as a missing one.
struct ModeCase {
  AdMode mode;
  AdKind kind;
  bool loaded;  // IsLoaded() once the load has answered
  std::vector<std::string> events;
};

// Load at frame 0; Show right after frame 30, when the load has answered (0.5 s at 60 fps);
// the ad plays 1 s. The same frames at time scale 0.1: ads run in real time.
TEST_F(AdServiceTest, EachModeDeliversItsEventsInTheExpectedFrames) {
  // A filled ad opens in frame 31 and closes 60 frames later, in 91, with the reward just ahead of
  // the close. CloseEarly ends after 30 frames, in 61, and pays no reward. In NoFill the later
  // Show() adds nothing, since no ad was loaded.
  const std::vector<ModeCase> cases = {
      {AdMode::Fill,
       AdKind::Interstitial,
       true,
       {"30 loaded", "31 opening", "31 showing", "91 closed", "91 hidden"}},
      {AdMode::Fill,
       AdKind::Rewarded,
       true,
       {"30 loaded", "31 opening", "31 showing", "91 earnedReward reward 1", "91 closed",
        "91 hidden"}},
      {AdMode::NoFill, AdKind::Interstitial, false, {"30 failedToLoad NoFill"}},
      {AdMode::NoFill, AdKind::Rewarded, false, {"30 failedToLoad NoFill"}},
      {AdMode::FailShow, AdKind::Interstitial, true, {"30 loaded", "31 failedToShow ShowFailed"}},
      {AdMode::FailShow, AdKind::Rewarded, true, {"30 loaded", "31 failedToShow ShowFailed"}},
      {AdMode::CloseEarly,
       AdKind::Interstitial,
       true,
       {"30 loaded", "31 opening", "31 showing", "61 closed", "61 hidden"}},
      {AdMode::CloseEarly,
       AdKind::Rewarded,
       true,
       {"30 loaded", "31 opening", "31 showing", "61 closed", "61 hidden"}},
  };
  // If ads ran on scaled time, the half-second load at scale 0.1 would need 300 frames instead of
  // 30, so the same expected lists would fail.
  for (const float timeScale : {1.0f, 0.1f}) {
    for (const ModeCase& c : cases) {
      SCOPED_TRACE(std::string(AdService::ModeName(c.mode)) +
                   (c.kind == AdKind::Rewarded ? " rewarded" : " interstitial") +
                   " at time scale " + std::to_string(timeScale));
      // Comes before SetTimeScale() so that the scale is set with this case's engine in place, not
      // the one about to be destroyed.
      Restart();
      Time::SetTimeScale(timeScale);
      auto service = MakeService(Options(c.mode));
      auto ad = Make(*service, c.kind);
      Watch(*ad);

      EXPECT_FALSE(ad->IsLoaded());
      ad->Load();
      EXPECT_TRUE(seen.empty()) << "Load() must not call back from inside itself";
      // Stopping one frame short pins the answer to frame 30 exactly and shows that the load is
      // not early.
      RunTo(29, service.get());
      EXPECT_FALSE(ad->IsLoaded());
      RunTo(30, service.get());
      EXPECT_EQ(ad->IsLoaded(), c.loaded);

      // `seen` already holds the load's answer here, so the check compares sizes instead of
      // expecting an empty list.
      const std::size_t before = seen.size();
      ad->Show();
      EXPECT_EQ(seen.size(), before) << "Show() must not call back from inside itself";
      // This holds in FailShow too: there the failed show uses up the loaded ad.
      EXPECT_FALSE(ad->IsLoaded()) << "an ad is good for one show";
      // Runs far past the last expected event, in frame 91, so that a late or repeated one would
      // show up in the list.
      RunTo(200, service.get());
      EXPECT_EQ(seen, c.events);
      EXPECT_FALSE(service->IsShowing());
    }
  }
}

TEST_F(AdServiceTest, RecordListsCallsAndEventsWithTimeUnitAndKind) {
  auto service = MakeService(Options(AdMode::Fill));
  // A null callback is accepted, and the "initialized" entry is still recorded.
  service->Initialize("app-id", nullptr);
  auto ad = service->CreateRewardedAd("unit/r");
  ad->Show();  // not loaded yet
  ad->Load();
  RunTo(30);
  ad->Show();
  RunTo(100);
  // The record holds calls as well as events, in the order they happened. "initialized" comes
  // after "load" because Initialize() answers in frame 1, while the calls before RunTo() were all
  // made at frame 0.
  std::vector<std::string> events;
  for (const AdRecordEntry& e : service->record())
    events.push_back(e.kind + " " + e.unit + " " + e.event);
  EXPECT_EQ(events, (std::vector<std::string>{
                        "app app-id initialize", "rewarded unit/r showIgnored",
                        "rewarded unit/r load", "app app-id initialized", "rewarded unit/r loaded",
                        "rewarded unit/r show", "rewarded unit/r opening",
                        "rewarded unit/r earnedReward", "rewarded unit/r closed"}));
  const auto& record = service->record();
  EXPECT_DOUBLE_EQ(record[0].t, 0);
  // Entry 4 is the "loaded" event: 30 frames of 1/60 s make 0.5 s. The last entry is "closed" in
  // frame 91, about 1.517 s.
  EXPECT_NEAR(record[4].t, 0.5, 1e-9);
  EXPECT_NEAR(record.back().t, 91 * kStep, 1e-9);
  EXPECT_TRUE(service->initialized());
}

TEST_F(AdServiceTest, InitializeCallsBackInTheNextFrame) {
  auto service = MakeService(Options(AdMode::Fill));
  int calls = 0;
  service->Initialize("app-id", [&] { ++calls; });
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(service->initialized());
  RunTo(1);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(service->initialized());
  // Nine more frames show that the callback is not repeated.
  RunTo(10);
  EXPECT_EQ(calls, 1);
}

TEST_F(AdServiceTest, ShowWhileLoadingDoesNothingAndTheLoadStillAnswers) {
  auto service = MakeService(Options(AdMode::Fill));
  auto ad = service->CreateInterstitialAd("unit/i");
  Watch(*ad);
  ad->Load();
  RunTo(10);
  // The early Show() is dropped, not queued: the ad loads in frame 30 and no opening follows.
  ad->Show();
  // Had this restarted the load, the answer would have come in frame 40 instead of 30.
  ad->Load();  // a second load while one is pending changes nothing
  RunTo(100, service.get());
  EXPECT_EQ(seen, (std::vector<std::string>{"30 loaded"}));
  EXPECT_TRUE(ad->IsLoaded());
  // Entry 0 is the first load, so the two ignored calls are entries 1 and 2, in call order.
  EXPECT_EQ(service->record()[1].event, "showIgnored");
  EXPECT_EQ(service->record()[2].event, "loadIgnored");
}

// A click handler runs in an Input step too, possibly before the service's own step.
TEST_F(AdServiceTest, AShowFromAnInputStepOpensInTheNextFrame) {
  struct ClickStep : FrameStep {
    std::shared_ptr<Ad> ad;
    void Step() override {
      if (Time::frameCount() == 40) ad->Show();
    }
  } click;
  // Added before the service exists, so that the click can run ahead of the service's own work in
  // a frame. Show() is called during frame 40, yet the opening must wait for 41.
  engine->AddStep(StepPhase::Input, &click);
  auto service = MakeService(Options(AdMode::Fill));
  click.ad = service->CreateInterstitialAd("unit/i");
  Watch(*click.ad);
  click.ad->Load();
  RunTo(45);
  // The engine belongs to the fixture and outlives the local `click`, so the pointer has to be
  // taken out before this function returns.
  engine->RemoveStep(&click);
  EXPECT_EQ(seen, (std::vector<std::string>{"30 loaded", "41 opening"}));
}

// The window host: nothing closes an ad but the player.
TEST_F(AdServiceTest, WithoutAutoCloseTheRewardComesAfterTheAdPlayedAndThePlayerCloses) {
  auto service = MakeService(Options(AdMode::Fill, false));
  auto ad = service->CreateRewardedAd("unit/r");
  Watch(*ad);
  ad->Load();
  RunTo(30);
  ad->Show();
  // The ad has played out by frame 91 and pays its reward there, but stays up for the remaining
  // frames because nobody closed it.
  RunTo(300, service.get());
  EXPECT_EQ(seen, (std::vector<std::string>{"30 loaded", "31 opening", "31 showing",
                                            "91 earnedReward reward 1"}));
  ASSERT_TRUE(service->IsShowing());
  EXPECT_EQ(service->ShowingAd(), ad.get());
  seen.clear();
  EXPECT_TRUE(service->CloseShowingAd());
  EXPECT_FALSE(service->IsShowing()) << "the overlay goes at once";
  EXPECT_TRUE(seen.empty()) << "the closed event waits for the next frame";
  // With nothing on screen the call reports false, and the single "301 closed" below shows that it
  // queued no second event.
  EXPECT_FALSE(service->CloseShowingAd());
  RunTo(400, service.get());
  EXPECT_EQ(seen, (std::vector<std::string>{"301 closed"}));
}

TEST_F(AdServiceTest, ARewardedVideoClosedBeforeItPlayedOutPaysNothing) {
  // Closing by hand must give the same result in both settings. With auto close on, it also shows
  // that the automatic close due in frame 91 does not follow the manual one.
  for (const bool autoClose : {false, true}) {
    SCOPED_TRACE(autoClose ? "auto close" : "player closes");
    Restart();
    auto service = MakeService(Options(AdMode::Fill, autoClose));
    auto ad = service->CreateRewardedAd("unit/r");
    Watch(*ad);
    ad->Load();
    RunTo(30);
    ad->Show();
    // The ad opened in 31, so it has run 29 of its 60 frames when it is closed.
    RunTo(60);
    EXPECT_TRUE(service->CloseShowingAd());
    RunTo(300);
    EXPECT_EQ(seen, (std::vector<std::string>{"30 loaded", "31 opening", "61 closed"}));
  }
}

TEST_F(AdServiceTest, ClickingAShownInterstitialReportsLeavingAndKeepsItOpen) {
  auto service = MakeService(Options(AdMode::Fill, false));
  auto rewarded = service->CreateRewardedAd("unit/r");
  auto ad = service->CreateInterstitialAd("unit/i");
  Watch(*ad);
  // Nothing is on screen yet, so there is nothing to click.
  EXPECT_FALSE(service->ClickShowingAd());
  ad->Load();
  rewarded->Load();
  RunTo(30);
  ad->Show();
  RunTo(40);
  EXPECT_TRUE(service->ClickShowingAd());
  // The count is still the loaded and opening events; leaving is delivered in the next frame.
  EXPECT_EQ(seen.size(), 2u);
  RunTo(41);
  EXPECT_EQ(seen.back(), "41 leavingApplication");
  EXPECT_TRUE(service->IsShowing());
  service->CloseShowingAd();
  // Lets the close be delivered before the rewarded video, loaded since frame 30, is asked to
  // show.
  RunTo(50);
  rewarded->Show();
  RunTo(60);
  EXPECT_FALSE(service->ClickShowingAd()) << "a rewarded video has nothing to click";
}

// As the game does it: the next interstitial is made and loaded while the last one is on
// screen, and the game keeps no reference to the old one.
TEST_F(AdServiceTest, AReplacedAdStillDeliversItsClosedEvent) {
  auto service = MakeService(Options(AdMode::Fill));
  auto current = service->CreateInterstitialAd("unit/i");
  Watch(*current, "first");
  current->Load();
  RunTo(30);
  current->Show();
  // This drops the test's last reference to the first ad, whose show was requested but has not
  // opened yet. Its opening and closed events arrive only if something else keeps it alive until
  // then.
  current = service->CreateInterstitialAd("unit/i");
  Watch(*current, "second");
  current->Load();
  RunTo(200);
  EXPECT_EQ(seen, (std::vector<std::string>{"30 first loaded", "31 first opening",
                                            "60 second loaded", "91 first closed"}));
}

TEST_F(AdServiceTest, HandlersMayMakeAndLoadTheNextAdFromInsideAnEvent) {
  auto service = MakeService(Options(AdMode::Fill));
  std::shared_ptr<RewardedAd> current;
  int made = 0;
  // The function refers to itself by reference through the closed handler, so it must outlive the
  // frames run below. The chain stops at the second ad, which is never shown.
  std::function<void()> createAndLoad = [&] {
    // When run from the closed handler, this replaces the test's reference to the very ad whose
    // event is being delivered. The new load starts in frame 91 and answers 30 frames later, in
    // 121.
    current = service->CreateRewardedAd("unit/r");
    Watch(*current, "ad" + std::to_string(++made));
    current->onAdClosed.Add("Test.Next", [&] { createAndLoad(); });
    current->Load();
  };
  createAndLoad();
  RunTo(30);
  current->Show();
  RunTo(200);
  EXPECT_EQ(seen, (std::vector<std::string>{"30 ad1 loaded", "31 ad1 opening",
                                            "91 ad1 earnedReward reward 1", "91 ad1 closed",
                                            "121 ad2 loaded"}));
}

TEST_F(AdServiceTest, OnlyOneAdIsOnScreenAtATime) {
  auto service = MakeService(Options(AdMode::Fill));
  auto first = service->CreateInterstitialAd("unit/i");
  auto second = service->CreateRewardedAd("unit/r");
  Watch(*first, "first");
  Watch(*second, "second");
  first->Load();
  second->Load();
  RunTo(30);
  first->Show();
  // Both shows are asked for between the same two frames. The first call wins, and the second ad
  // gets its refusal in frame 31, alongside the first one's opening.
  second->Show();
  RunTo(95);
  EXPECT_EQ(seen,
            (std::vector<std::string>{"30 first loaded", "30 second loaded", "31 first opening",
                                      "31 second failedToShow "
                                      "AnotherAdShowing",
                                      "91 first closed"}));
  EXPECT_TRUE(second->IsLoaded()) << "a refused show leaves the ad loaded";
  seen.clear();
  // The first ad closed in 91, so the refused ad can now open without another Load().
  second->Show();
  RunTo(96);
  EXPECT_EQ(seen, (std::vector<std::string>{"96 second opening"}));
}

TEST_F(AdServiceTest, ADestroyedAdDeliversNothingMore) {
  auto service = MakeService(Options(AdMode::Fill));
  auto loading = service->CreateInterstitialAd("unit/i");
  auto shown = service->CreateRewardedAd("unit/r");
  Watch(*loading, "loading");
  Watch(*shown, "shown");
  shown->Load();
  RunTo(30);
  loading->Load();
  shown->Show();
  RunTo(40);
  // Both ads have an event pending at this point: the load begun at frame 30 would answer in 60,
  // and the shown ad would close in 91. Neither may arrive after Destroy().
  loading->Destroy();
  shown->Destroy();
  EXPECT_FALSE(service->IsShowing());
  // Loading a destroyed ad neither throws nor revives it; the state checked at the end is still
  // Destroyed.
  loading->Load();
  RunTo(300);
  EXPECT_EQ(seen, (std::vector<std::string>{"30 shown loaded", "31 shown opening"}));
  EXPECT_EQ(loading->state(), Ad::State::Destroyed);
}

TEST_F(AdServiceTest, AnEmptyAdUnitFailsToLoadNamingTheSetting) {
  auto service = MakeService(Options(AdMode::Fill));
  auto ad = service->CreateRewardedAd("");
  std::string message;
  ad->onAdFailedToLoad.Add("Test.Failed", [&](const AdError& e) {
    EXPECT_EQ(e.code, AdErrorCode::InvalidRequest);
    message = e.message;
  });
  ad->Load();
  RunTo(30);
  // `message` starts empty, so this also fails if the handler never ran. The error arrives as an
  // event, not as an exception from Load().
  EXPECT_NE(message.find("rewardedAdUnit"), std::string::npos) << message;
  EXPECT_FALSE(ad->IsLoaded());
}

TEST_F(AdServiceTest, MisuseFailsLoudly) {
  auto service = MakeService(Options(AdMode::Fill));
  auto ad = service->CreateInterstitialAd("unit/i");
  // The ad outlives its service here. It must not keep the service alive, and must notice that it
  // is gone, for the two calls below to throw.
  service.reset();
  EXPECT_THROW(ad->Load(), std::logic_error);
  EXPECT_THROW(ad->Show(), std::logic_error);

  // Lives on the stack with no shared_ptr owner, so the failure comes when an ad is created.
  AdService unshared;
  EXPECT_THROW(unshared.CreateRewardedAd("unit/r"), std::logic_error);

  // Bad lengths are refused by the constructor, before a load or show could use them: a negative
  // load time, and an ad that lasts no time at all.
  AdServiceOptions negativeLoad;
  negativeLoad.loadSeconds = -1;
  EXPECT_THROW(AdService{negativeLoad}, std::invalid_argument);
  AdServiceOptions noLength;
  noLength.adSeconds = 0;
  EXPECT_THROW(AdService{noLength}, std::invalid_argument);
}

// Matching is case-sensitive and does not trim: "Fill" and "fill " are both refused. For accepted
// texts ModeName() must give back the same text.
TEST(AdServiceModeTest, ParsesTheFourModesExactly) {
  const std::vector<std::pair<std::string, std::optional<AdMode>>> cases = {
      {"fill", AdMode::Fill},
      {"nofill", AdMode::NoFill},
      {"failshow", AdMode::FailShow},
      {"closeearly", AdMode::CloseEarly},
      {"Fill", std::nullopt},
      {"no fill", std::nullopt},
      {"", std::nullopt},
      {"fill ", std::nullopt},
  };
  for (const auto& [text, mode] : cases) {
    EXPECT_EQ(AdService::ParseMode(text), mode) << text;
    if (mode) {
      EXPECT_EQ(AdService::ModeName(*mode), text);
    }
  }
}

// Uses plain TEST, not the fixture, so no Runtime has made an engine. Creating the ad works
// without one; Load() is the call that throws.
TEST(AdServiceNoEngineTest, LoadWithoutAnEngineSaysSo) {
  auto service = std::make_shared<AdService>();
  auto ad = service->CreateInterstitialAd("unit/i");
  // Caught by hand because the message is checked too, not just the exception's type.
  try {
    ad->Load();
    FAIL() << "expected std::logic_error";
  } catch (const std::logic_error& e) {
    EXPECT_NE(std::string(e.what()).find("no kg::Engine"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace kg
