#include "host/GameSession.h"

#include <stdlib.h>

#include <iostream>
#include <stdexcept>

#include "content/Scenes.h"
#include "host/SessionServices.h"
#include "platform/AppSettings.h"
#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/PrefsStore.h"
#include "platform/Random.h"
#include "platform/TweenManager.h"

namespace kg::host {

// Commits the frame's store writes together, last in the frame.
class FrameStepHolder : public FrameStep {
 public:
  explicit FrameStepHolder(std::function<void()> f) : f_(std::move(f)) {}
  void Step() override { f_(); }

 private:
  std::function<void()> f_;
};

GameSession::GameSession(const Options& options) : options_(options) {
  dataDir_ = ChosenDataDir(options);
  if (dataDir_.empty()) {
    // A headless run is a test or a tool: it must not play on, or change, a
    // player's real save.
    std::string pattern = (std::filesystem::temp_directory_path() / "knockout-gym-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
      throw std::runtime_error("cannot make a temporary data directory in " +
                               std::filesystem::temp_directory_path().string());
    dataDir_ = pattern;
    temporaryDataDir_ = true;
    std::cerr << "knockout-gym: headless on a fresh temporary store in " << dataDir_.string()
              << " (removed at the end; --data-dir DIR or --real-save keeps "
                 "progress)\n";
  }
  // A new run's log starts here, before the store can report a save it moved
  // aside.
  Log::Clear();
  std::vector<std::string> log;
  PrefsStore::CreateDataDir(dataDir_);
  lock_ = std::make_unique<DataDirLock>(dataDir_);  // a second copy stops here, the save untouched
  store_ = PrefsStore::Open(dataDir_,
                            &log);  // throws StoreError naming the directory
  for (auto& line : log) Log::Warning(line);
  Start();
}

GameSession::GameSession(const Options& options, PrefsStore& store)
    : options_(options), borrowedStore_(&store) {
  Log::Clear();
  Start();
}

void GameSession::Start() {
  const Options& options = options_;
  Prefs::Bind(&store());
  Application::ResetQuit();
  Application::SetPlatform(options.platform == "android" ? RuntimePlatform::Android
                                                         : RuntimePlatform::Desktop);
  Application::SetLaunchBrowser(!options.headless);
  Random::Seed(options.seed);
  Input::Reset();

  engine_ = std::make_unique<Engine>();
  events_ = std::make_unique<EventSystem>(*engine_);
  tweens_ = std::make_unique<TweenManager>(*engine_);
  // On a caller's store the caller keeps the clock and the service stand-ins as
  // it set them (a fixed date, an ad mode, settings).
  if (options.headless && !borrowedStore_) {
    // The simulated clock drives the stored dates too, so a headless hour is an
    // hour of ticks.
    const int64_t start = Clock::NowTicks();
    Engine* e = engine_.get();
    Clock::SetSource([start, e] {
      return start + static_cast<int64_t>(e->time().unscaledTime * Clock::kTicksPerSecond);
    });
  }
  if (!borrowedStore_) ConfigureServices(*this);

  auto commit = std::make_unique<FrameStepHolder>([this] {
    try {
      store().Commit();
      commitFailing_ = false;
    } catch (const std::exception& e) {
      // The queue is kept and retried every frame; say so once per run of
      // failures, not per frame.
      if (!commitFailing_) Log::Error(std::string(e.what()) + " (retrying every frame)");
      commitFailing_ = true;
    }
  });
  engine_->AddStep(StepPhase::EndOfFrame, commit.get());
  steps_.push_back(std::move(commit));
  engine_->AddPauseHook([this](bool paused) {
    if (paused) Prefs::Save();
  });
  engine_->AddQuitHook([] { Prefs::Save(); });
}

GameSession::~GameSession() {
  if (engine_) {
    // Components end while the services and tweens they may touch still exist.
    engine_->Teardown();
    for (auto& s : steps_) engine_->RemoveStep(s.get());
  }
  if (!borrowedStore_) ShutdownServices();
  tweens_.reset();
  events_.reset();
  engine_.reset();
  if (!borrowedStore_) Clock::SetOverride(std::nullopt);
  Application::SetPlatform(RuntimePlatform::Desktop);
  Input::Reset();
  Prefs::Bind(nullptr);
  store_.reset();
  if (temporaryDataDir_) {
    std::error_code ignored;
    std::filesystem::remove_all(dataDir_, ignored);
  }
}

void GameSession::Boot() {
  content::RegisterScenes(*engine_);
  content::RunStartupHook();
  engine_->LoadSceneNow(0);
}

void GameSession::Frame(double unscaledDelta) {
  engine_->Frame(unscaledDelta);
  Input::BeginFrame();
}

bool GameSession::ScreenshotDue() {
  if (screenshotTaken_ || options_.screenshot.empty()) return false;
  // The frame's clock is a sum of steps: 1e-9 keeps a moment on a frame
  // boundary in that frame.
  if (engine_->time().unscaledTime + 1e-9 < options_.at) return false;
  screenshotTaken_ = true;
  return true;
}

void GameSession::Pause(bool paused) {
  engine_->Pause(paused);
}

void GameSession::Quit() {
  if (quit_) return;
  quit_ = true;
  engine_->Quit();
}

}  // namespace kg::host
