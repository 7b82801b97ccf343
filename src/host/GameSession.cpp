#include "host/GameSession.h"

#include <stdlib.h>

#include <iostream>
#include <stdexcept>
#include <vector>

#include "content/Scenes.h"
#include "host/SessionServices.h"
#include "platform/base/Log.h"
#include "platform/scene/Engine.h"
#include "platform/store/PrefsStore.h"

namespace kg::host {

Runtime::Config GameSession::RuntimeConfigFor(const Options& options, bool simulatedClock) {
  Runtime::Config config;
  config.seed = options.seed;
  config.platform =
      options.platform == "android" ? RuntimePlatform::Android : RuntimePlatform::Desktop;
  config.launchBrowser = !options.headless;
  // The simulated clock drives the stored dates too, so a headless hour is an hour of ticks.
  config.clockFollowsFrames = simulatedClock;
  if (!options.screenshot.empty()) config.screenshotAt = options.at;
  return config;
}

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
  std::vector<std::string> log;
  try {
    PrefsStore::CreateDataDir(dataDir_);
    lock_ =
        std::make_unique<DataDirLock>(dataDir_);  // a second copy stops here, the save untouched
    store_ = PrefsStore::Open(dataDir_, &log);    // throws StoreError naming the directory
    lock_->Relock();  // a damaged save moved aside: the lock goes to the fresh one
    runtime_ = std::make_unique<Runtime>(*store_, RuntimeConfigFor(options, options.headless));
    // The run's log starts with the runtime; what the store reported on opening (a save moved
    // aside) is the run's first news.
    for (auto& line : log) Log::Warning(line);
    ConfigureServices(*this);
  } catch (...) {
    Close();
    throw;
  }
}

GameSession::GameSession(const Options& options, PrefsStore& store)
    : GameSession(options, store, RuntimeConfigFor(options, false)) {}

GameSession::GameSession(const Options& options, PrefsStore& store, Runtime::Config config)
    : options_(options), runtime_(std::make_unique<Runtime>(store, std::move(config))) {}

GameSession::~GameSession() {
  Close();
}

void GameSession::Close() {
  runtime_.reset();
  store_.reset();
  lock_.reset();
  if (temporaryDataDir_) {
    std::error_code ignored;
    std::filesystem::remove_all(dataDir_, ignored);
  }
}

void GameSession::Quit() {
  runtime_->Quit();
  PrefsStore& saved = runtime_->store();
  if (!saved.HasPendingChanges()) return;
  try {
    saved.Flush();
  } catch (const StoreError& error) {
    const std::string lost =
        std::string("progress can't be saved, and is lost when the game closes: ") + error.what();
    Log::Error(lost);  // into the game's log file too, for the player to find
    throw std::runtime_error(lost);
  }
}

void GameSession::Boot() {
  content::RegisterScenes(engine());
  content::RunStartupHook();
  engine().LoadSceneNow(0);
}

}  // namespace kg::host
