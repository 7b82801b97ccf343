/*
 * Checks what a Runtime guarantees around and during a run. Starting one resets the process-wide
 * statics (input, random, clock, log, services, audio, prefs) and binds its own engine, events,
 * tweens and store; ending one resets them again. Only one may exist at a time, so the tests scope
 * each Runtime in a block or loop body before making the next. The later tests drive Frame, Pause
 * and Quit and look at input, clock, store and screenshot state between the calls.
 */
#include "platform/run/Runtime.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSink.h"
#include "platform/base/Clock.h"
#include "platform/base/Log.h"
#include "platform/input/Input.h"
#include "platform/motion/TweenManager.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/sdk/Services.h"
#include "platform/store/Prefs.h"
#include "platform/store/PrefsStore.h"
#include "platform/ui/EventSystem.h"

namespace kg {
namespace {

// A static of a layer above the platform, put back through the registry as such a layer does.
int gHigherLayerState = 0;
// Registered while statics are initialized, so the reset is in place before any test makes a
// Runtime. The result is kept because a namespace-scope call needs a variable to initialize, and
// the test asserts it.
const bool kHigherLayerReset = Runtime::RegisterReset([] { gHigherLayerState = 0; });

// Adds nothing to AudioSink; the test only needs a sink whose address is not null.
class SilentSink : public AudioSink {};

// Does not seed, so the result shows where the generator stands now. Calling it also moves the
// generator on, so a second call gives different numbers.
std::vector<int> Draws() {
  std::vector<int> d;
  for (int i = 0; i < 6; ++i) d.push_back(Random::Range(0, 1'000'000));
  return d;
}

// One static under test: dirty changes it, clean tells whether it is back to its fresh state. Both
// are called inside a run and outside one, so neither may rely on a Runtime existing. A clean
// check may itself leave traces, such as a log line or used-up draws; the next reset removes them.
struct Static {
  const char* name;
  std::function<void()> dirty;
  std::function<bool()> clean;
};

// Each process-wide static, left dirty by a run or by code outside any run, must be back at a
// fresh process's state when the run ends and when the next one starts.
TEST(RuntimeTest, EveryProcessWideStaticIsPutBackWhenARunStartsAndWhenItEnds) {
  // The reference sequence comes from the start of a run, and later resets must bring the
  // generator back to exactly this point.
  std::vector<int> freshDraws;
  {
    Runtime first;
    freshDraws = Draws();
  }
  // A date long past, so the real time can't equal it and any other reading proves that the
  // override or source is gone.
  const int64_t leftClock = Clock::ToTicks({2001, 2, 3, 4, 5, 6});
  // The store and the sink are handed over as raw pointers and stay in use across several runs, so
  // they are declared outside the loop and outlive them all.
  auto store = PrefsStore::OpenInMemory();
  SilentSink sink;
  const Static statics[] = {
      {"input",
       [] {
         Input::SetPointer({1, 2});
         Input::PressPointer();
         Input::PressKey(KeyCode::Escape);
         Input::SetMultiTouchEnabled(false);
       },
       [] {
         return Input::mousePosition() ==
                    Vector2{Screen::width() * 0.5f, Screen::height() * 0.5f} &&
                !Input::GetMouseButton(0) && !Input::GetMouseButtonDown(0) &&
                !Input::GetKeyDown(KeyCode::Escape) && Input::multiTouchEnabled();
       }},
      {"random", [] { Random::Seed(4242); }, [&] { return Draws() == freshDraws; }},
      {"clock override", [&] { Clock::SetOverride(leftClock); },
       [&] { return Clock::NowTicks() != leftClock; }},
      {"clock source", [&] { Clock::SetSource([&] { return leftClock; }); },
       [&] { return Clock::NowTicks() != leftClock; }},
      {"log",
       [] {
         Log::Warning("left over");
         Log::SetEcho(true);
       },
       [] {
         // The lines are checked before the probe line is logged, and before the capture starts,
         // so an early return never leaves stderr captured.
         if (!Log::Lines().empty()) return false;
         ::testing::internal::CaptureStderr();
         Log::Info("echo test");
         return ::testing::internal::GetCapturedStderr().empty();
       }},
      {"application",
       [] {
         Application::Quit();
         Application::SetPlatform(RuntimePlatform::Android);
         Application::OpenURL("https://example.org/left");
       },
       [] {
         return !Application::quitRequested() &&
                Application::platform() == RuntimePlatform::Desktop &&
                Application::openedUrls().empty();
       }},
      {"services",
       [] {
         ServicesConfig config;
         config.ads.mode = AdMode::NoFill;
         Services::Configure(config);
         Services::Analytics().LogEvent("left_over");
       },
       [] {
         return Services::Ads().options().mode == AdMode::Fill &&
                Services::Analytics().events().empty();
       }},
      {"audio",
       [&] {
         AudioListener::SetSink(&sink);
         AudioListener::SetVolume(0.25f);
         AudioListener::RecordPlay({"clip", "source", 0, true, 1});
       },
       [] {
         return AudioListener::sink() == nullptr && AudioListener::volume() == 1 &&
                AudioListener::Plays().empty();
       }},
      {"prefs",
       [&] {
         // Inside a run the run's own store is bound, so it is unbound first to make the write
         // land in the fallback store. Binding the outside store afterwards leaves a second thing
         // to undo.
         Prefs::Bind(nullptr);
         Prefs::SetInt("leftInTheFallback", 3);
         Prefs::Bind(store.get());
       },
       [&] { return &Prefs::Store() != store.get() && !Prefs::HasKey("leftInTheFallback"); }},
      {"a higher layer's", [] { gHigherLayerState = 7; }, [] { return gHigherLayerState == 0; }},
  };
  ASSERT_TRUE(kHigherLayerReset);
  // Each static is tried twice: dirtied inside a run and checked after its end, then dirtied with
  // no run and checked inside the next. The first half tests the reset at the end, the second the
  // one at the start.
  for (const Static& s : statics) {
    {
      Runtime run;
      s.dirty();
    }
    EXPECT_TRUE(s.clean()) << s.name << " left dirty after a run ended";
    s.dirty();
    {
      Runtime run;
      EXPECT_TRUE(s.clean()) << s.name << " left dirty at the start of a run";
    }
  }
}

TEST(RuntimeTest, ASecondRuntimeIsRefusedAndTheFirstKeepsItsState) {
  Runtime first;
  // The held pointer and the single log line would vanish if the refused constructor reset
  // anything before throwing.
  Input::PressPointer();
  Log::Warning("the first run's line");
  EXPECT_THROW(Runtime second, std::logic_error);
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Log::Lines().size(), 1u);
  EXPECT_EQ(Engine::CurrentOrNull(), &first.engine());
  EXPECT_EQ(EventSystem::Current(), &first.events());
  EXPECT_EQ(TweenManager::Current(), &first.tweens());
  EXPECT_EQ(&Prefs::Store(), &first.store());
}

// Records what the pointer looked like in each Update.
class PointerProbe : public Component {
  KG_COMPONENT(PointerProbe)
 public:
  std::vector<bool> downs;
  void Update() override { downs.push_back(Input::GetMouseButtonDown(0)); }
};

TEST(RuntimeTest, AFrameSeesTheHostsInputAndTheNextStartsWithoutItsPresses) {
  Runtime run;
  PointerProbe* probe = nullptr;
  // The callback fills in probe when LoadSceneNow builds the scene, so the pointer is null until
  // then.
  run.engine().RegisterScene(0, "Main", [&](Scene& scene) {
    probe = scene.CreateObject("probe")->AddComponent<PointerProbe>();
  });
  run.engine().LoadSceneNow(0);
  Input::PressPointer();
  Input::PressKey(KeyCode::Escape);
  run.Frame(1.0 / 60);
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetMouseButton(0)) << "a held pointer stays held";
  run.Frame(1.0 / 60);
  ASSERT_NE(probe, nullptr);
  // The press made before the first frame is seen by that frame's Update and dropped at its end,
  // so the second Update reads false although the pointer is still held.
  EXPECT_EQ(probe->downs, (std::vector<bool>{true, false}));
}

TEST(RuntimeTest, TheClockIsFixedOrRunsWithTheFrames) {
  const int64_t start = Clock::ToTicks({2026, 3, 1, 9, 0, 0});
  const struct {
    bool follows;
    int64_t afterOneSecond;
  } cases[] = {{false, start}, {true, start + Clock::kTicksPerSecond}};
  for (const auto& c : cases) {
    Runtime::Config config;
    config.clockStart = start;
    config.clockFollowsFrames = c.follows;
    Runtime run(config);
    EXPECT_EQ(Clock::NowTicks(), start);
    // Four steps of 0.25 add up to exactly one second in binary, so the ticks can be compared for
    // equality.
    for (int i = 0; i < 4; ++i) run.Frame(0.25);
    EXPECT_EQ(Clock::NowTicks(), c.afterOneSecond) << "follows " << c.follows;
    // A new date set mid-run holds from that moment on.
    const int64_t later = start + 100 * Clock::kTicksPerDay;
    run.SetNow(later);
    EXPECT_EQ(Clock::NowTicks(), later);
    run.Frame(0.5);
    // Frames count on from the new date alone: half a second past it, without the second that ran
    // before SetNow.
    EXPECT_EQ(Clock::NowTicks(), later + (c.follows ? Clock::kTicksPerSecond / 2 : 0));
  }
}

TEST(RuntimeTest, TheFramesWritesReachTheStoreAndPauseFlushesThem) {
  auto store = PrefsStore::OpenInMemory();
  Runtime run(*store);
  EXPECT_EQ(&Prefs::Store(), store.get());
  Prefs::SetInt("coins", 5);
  EXPECT_TRUE(store->HasPendingChanges());
  run.Frame(1.0 / 60);
  EXPECT_FALSE(store->HasPendingChanges()) << "committed at the end of the frame";
  // No frame runs between this write and Pause, so only Pause can have flushed it; the same goes
  // for 7 and Quit.
  Prefs::SetInt("coins", 6);
  run.Pause(true);
  EXPECT_FALSE(store->HasPendingChanges()) << "flushed on pause";
  Prefs::SetInt("coins", 7);
  run.Quit();
  EXPECT_FALSE(store->HasPendingChanges()) << "flushed on quit";
  EXPECT_EQ(store->GetInt("coins", 0), 7);
}

TEST(RuntimeTest, TheScreenshotIsDueOnceFromItsMoment) {
  Runtime::Config config;
  config.screenshotAt = 0.5;
  Runtime run(config);
  std::vector<bool> due;
  // The frames end at 0.25, 0.5, 0.75 and 1 second. The second one reaches 0.5 and reports the
  // screenshot; the later ones are past the moment but do not report it again.
  for (int i = 0; i < 4; ++i) {
    run.Frame(0.25);
    due.push_back(run.ScreenshotDue());
  }
  EXPECT_EQ(due, (std::vector<bool>{false, true, false, false}));
}

TEST(RuntimeTest, ARunStartsWithTheServicesItIsGivenAndOneThatCannotStartLeavesNothing) {
  Runtime::Config config;
  config.services.emplace().ads.mode = AdMode::NoFill;
  {
    Runtime run(config);
    EXPECT_EQ(Services::Ads().options().mode, AdMode::NoFill);
  }
  Runtime::Config bad;
  bad.services.emplace().ads.adSeconds = 0;  // refused by the ad service
  // Pressed before the failing start, so that the check below shows the input was reset even
  // though no run came of it.
  Input::PressPointer();
  EXPECT_THROW(Runtime run(bad), std::invalid_argument);
  EXPECT_EQ(Engine::CurrentOrNull(), nullptr);
  EXPECT_FALSE(Input::GetMouseButton(0));
  // Starting again shows that the failed run no longer counts as the existing one, and the Fill
  // mode that neither earlier config is still in force.
  Runtime next;
  EXPECT_EQ(Services::Ads().options().mode, AdMode::Fill);
}

}  // namespace
}  // namespace kg
