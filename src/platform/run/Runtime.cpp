#include "platform/run/Runtime.h"

#include <exception>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/audio/AudioListener.h"
#include "platform/base/Clock.h"
#include "platform/base/Log.h"
#include "platform/input/Input.h"
#include "platform/motion/TweenManager.h"
#include "platform/scene/Engine.h"
#include "platform/sdk/Services.h"
#include "platform/store/Prefs.h"
#include "platform/store/PrefsStore.h"
#include "platform/store/StoreNotices.h"
#include "platform/ui/EventSystem.h"

namespace kg {

namespace {

std::vector<void (*)()>& HigherResets() {
  static std::vector<void (*)()> resets;
  return resets;
}

bool gAlive = false;

// Commits the frame's store writes together, last in the frame.
class StoreCommit : public FrameStep {
 public:
  StoreCommit(PrefsStore& store, bool& failing) : store_(store), failing_(failing) {}
  void Step() override {
    try {
      store_.Commit();
      // A commit between two paced tries of a failing save writes nothing and says so here.
      failing_ = store_.SaveFailing();
    } catch (const std::exception& e) {
      // The queue is kept and retried every frame; say so once per run of failures, not per
      // frame.
      if (!failing_) Log::Error(std::string(e.what()) + " (retrying while it fails)");
      failing_ = true;
    }
  }

 private:
  PrefsStore& store_;
  bool& failing_;
};

}  // namespace

bool Runtime::RegisterReset(void (*reset)()) {
  if (reset) HigherResets().push_back(reset);
  return true;
}

void Runtime::ResetStatics() {
  Input::Reset();
  Random::Seed(Random::kDefaultSeed);
  Clock::SetOverride(std::nullopt);
  Log::Clear();
  Log::SetEcho(false);
  Application::Reset();
  Services::Reset();
  // The sink is a host's device: a runtime that ended must not leave the next one playing into
  // it (or into a sink that is gone).
  AudioListener::SetSink(nullptr);
  AudioListener::SetVolume(1);
  AudioListener::ClearPlays();
  // The store Prefs falls back on when none is bound lives as long as the process: empty it, so
  // a run never reads what an earlier one wrote there.
  Prefs::Bind(nullptr);
  Prefs::Store().DeleteAll();
  Prefs::Store().Commit();
  StoreNotices::Reset();
  for (auto reset : HigherResets()) reset();
}

Runtime::Runtime() : Runtime(nullptr, Config{}) {}

Runtime::Runtime(Config config) : Runtime(nullptr, std::move(config)) {}

Runtime::Runtime(PrefsStore& store) : Runtime(&store, Config{}) {}

Runtime::Runtime(PrefsStore& store, Config config) : Runtime(&store, std::move(config)) {}

Runtime::Runtime(PrefsStore* store, Config config) : config_(std::move(config)) {
  // Checked before anything is reset: the live run's statics are not this one's to touch.
  if (gAlive || Engine::CurrentOrNull())
    throw std::logic_error(
        "a Runtime (or an Engine) already exists; end it before making another runtime");
  try {
    ResetStatics();
    if (!store) {
      ownStore_ = PrefsStore::OpenInMemory();
      store = ownStore_.get();
    }
    store_ = store;
    Prefs::Bind(store_);
    for (const std::string& notice : store_->OpeningNotices())
      StoreNotices::Post(StoreNotices::Kind::MovedAside, notice);
    Application::SetPlatform(config_.platform);
    Application::SetLaunchBrowser(config_.launchBrowser);
    Random::Seed(config_.seed);
    if (config_.services) Services::Configure(*config_.services);

    engine_ = std::make_unique<Engine>();
    gAlive = true;
    events_ = std::make_unique<EventSystem>(*engine_);
    tweens_ = std::make_unique<TweenManager>(*engine_);
    if (config_.clockStart)
      SetNow(config_.clockStart);
    else if (config_.clockFollowsFrames)
      SetNow(Clock::NowTicks());

    commit_ = std::make_unique<StoreCommit>(*store_, commitFailing_);
    engine_->AddStep(StepPhase::EndOfFrame, commit_.get());
    engine_->AddPauseHook([](bool paused) {
      if (paused) Prefs::Save();
    });
    engine_->AddQuitHook([] { Prefs::Save(); });
  } catch (...) {
    // A run that could not start leaves nothing behind either (bad ad timings, say).
    commit_.reset();
    tweens_.reset();
    events_.reset();
    engine_.reset();
    gAlive = false;
    ResetStatics();
    throw;
  }
}

Runtime::~Runtime() {
  try {
    // Components end while the services and tweens they may touch still exist.
    engine_->Teardown();
    engine_->RemoveStep(commit_.get());
    Services::Reset();
    tweens_.reset();
    events_.reset();
    engine_.reset();
    ResetStatics();
  } catch (const std::exception& e) {
    // A destructor must not throw; what failed is said where a developer will see it.
    std::cerr << "Runtime: ending the run failed: " << e.what() << '\n';
  }
  gAlive = false;
}

void Runtime::Frame(double unscaledDelta) {
  engine_->Frame(unscaledDelta);
  Input::BeginFrame();
}

bool Runtime::ScreenshotDue() {
  if (screenshotTaken_ || !config_.screenshotAt) return false;
  // The frame's clock is a sum of steps: 1e-9 keeps a moment on a frame boundary in that frame.
  if (engine_->time().unscaledTime + 1e-9 < *config_.screenshotAt) return false;
  screenshotTaken_ = true;
  return true;
}

void Runtime::Pause(bool paused) {
  engine_->Pause(paused);
}

void Runtime::Quit() {
  if (quit_) return;
  quit_ = true;
  engine_->Quit();
}

void Runtime::SetNow(std::optional<int64_t> ticks) {
  if (!ticks) {
    Clock::SetOverride(std::nullopt);
    return;
  }
  clockAnchor_ = *ticks;
  clockAnchorTime_ = engine_->time().unscaledTime;
  ApplyClock();
}

void Runtime::ApplyClock() {
  if (!config_.clockFollowsFrames) {
    Clock::SetOverride(clockAnchor_);
    return;
  }
  Clock::SetSource([this] {
    const double since = engine_->time().unscaledTime - clockAnchorTime_;
    return clockAnchor_ + static_cast<int64_t>(since * Clock::kTicksPerSecond);
  });
}

}  // namespace kg
