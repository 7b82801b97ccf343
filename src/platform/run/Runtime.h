#pragma once
// One run of the engine, for every host and every test: the engine with its event system and
// tweens, the save store bound to Prefs (the caller's, or an in-memory one of its own), the
// store's commit at the end of each frame and its flush on pause and quit, and every
// process-wide static, put back to a fresh process's state when the runtime is made and again
// when it ends. Only one exists at a time.
//
//   kg::Runtime runtime;                         // its own in-memory store, seed 1, device clock
//   runtime.SetNow(kg::Clock::ToTicks({2026, 3, 1, 9, 0, 0}));  // a fixed date, if wanted
//   runtime.engine().RegisterScene(0, "Main", build);
//   runtime.engine().LoadSceneNow(0);
//   kg::Input::SetPointer(at);
//   kg::Input::PressPointer();
//   runtime.Frame(1.0 / 60);                     // the frame; then the input is cleared
//
//   kg::Runtime onDisk(store, config);            // on a store the caller keeps, which outlives it
//
// A higher layer's own statics are put back with the platform's: its .cpp registers a function
// once, at static initialisation,
//   [[maybe_unused]] const bool kResetRegistered =
//       kg::Runtime::RegisterReset(&SceneController::ResetForNewRun);
// and nothing else (no test, no host) resets statics by hand.
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/base/Application.h"
#include "platform/base/Random.h"
#include "platform/sdk/Services.h"

namespace kg {

class Engine;
class EventSystem;
class FrameStep;
class PrefsStore;
class TweenManager;

class Runtime {
 public:
  struct Config {
    uint32_t seed = Random::kDefaultSeed;
    RuntimePlatform platform = RuntimePlatform::Desktop;
    // A window host hands web addresses to the system browser; headless runs and tests record.
    bool launchBrowser = false;
    // "Now" for the clock, in ticks; unset: the device clock.
    std::optional<int64_t> clockStart;
    // The clock runs on with the frames' unscaled time from clockStart (or from the device's
    // now when unset), so a simulated hour is an hour of stored dates too.
    bool clockFollowsFrames = false;
    // The moment (unscaled seconds) at which ScreenshotDue() turns true; unset: never.
    std::optional<double> screenshotAt;
    // The service stand-ins of the run (an ad mode, settings); unset: the defaults.
    std::optional<ServicesConfig> services;
  };

  // Throws std::logic_error, touching nothing, while another runtime or engine exists.
  Runtime();
  explicit Runtime(Config config);
  explicit Runtime(PrefsStore& store);
  Runtime(PrefsStore& store, Config config);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  Engine& engine() { return *engine_; }
  EventSystem& events() { return *events_; }
  TweenManager& tweens() { return *tweens_; }
  PrefsStore& store() { return *store_; }
  const Config& config() const { return config_; }

  // The engine's frame, then the input is cleared for the host to fill for the next one. The
  // store's writes of the frame are committed at its end; a failing commit is logged once per
  // run of failures and retried every frame.
  void Frame(double unscaledDelta);
  // True once: after the first frame whose clock has reached Config::screenshotAt.
  bool ScreenshotDue();
  void Pause(bool paused);
  // OnApplicationQuit everywhere, then the store is flushed. Safe to call twice.
  void Quit();

  // Fixes "now" at `ticks` (with clockFollowsFrames, "now" runs on from there); nullopt goes
  // back to the device clock.
  void SetNow(std::optional<int64_t> ticks);

  // Adds a reset of a higher layer's statics, run with the platform's on every reset. Returns
  // true so that it can initialise a namespace-scope constant. Main thread only.
  static bool RegisterReset(void (*reset)());

 private:
  Runtime(PrefsStore* store, Config config);
  // Every process-wide static back to a fresh process's state.
  static void ResetStatics();
  void ApplyClock();

  Config config_;
  std::unique_ptr<PrefsStore> ownStore_;
  PrefsStore* store_ = nullptr;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<EventSystem> events_;
  std::unique_ptr<TweenManager> tweens_;
  std::unique_ptr<FrameStep> commit_;
  int64_t clockAnchor_ = 0;  // "now" when clockAnchorTime_ was the unscaled time
  double clockAnchorTime_ = 0;
  bool quit_ = false;
  bool screenshotTaken_ = false;
  bool commitFailing_ = false;
};

}  // namespace kg
