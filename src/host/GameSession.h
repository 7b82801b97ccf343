#pragma once
// One run of the game, whichever host drives it: the save store, the settings, the service
// stand-ins, the engine with its event system and tweens, the two scenes, and the process-wide
// state they share (input, random source, clock, application flags), set at the start and put
// back at the end. The host calls Frame() with each frame's real (or simulated) time and Quit()
// once at the end. Tests build the same session on an in-memory store.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host/CommandLine.h"
#include "host/DataDirLock.h"

namespace kg {
class Engine;
class PrefsStore;
class EventSystem;
class TweenManager;
class AppSettings;
}  // namespace kg

namespace kg::host {

class GameSession {
 public:
  // Throws std::runtime_error (with a message for the player) when the data directory is unusable.
  explicit GameSession(const Options& options);
  // The same run on a store the caller keeps and that outlives the session (an in-memory one in
  // tests): no data directory; the clock and the service stand-ins stay as the caller set them.
  GameSession(const Options& options, PrefsStore& store);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // Opens the loading scene; the start-up hook runs first.
  void Boot();
  // The engine's frame, then the input is cleared for the host to fill for the next one.
  void Frame(double unscaledDelta);
  // True once: after the first frame at or past --at, when a screenshot was asked for.
  bool ScreenshotDue();
  // OnApplicationQuit everywhere, then the store is flushed. Safe to call twice.
  void Quit();
  void Pause(bool paused);

  Engine& engine() { return *engine_; }
  EventSystem& events() { return *events_; }
  TweenManager& tweens() { return *tweens_; }
  PrefsStore& store() { return borrowedStore_ ? *borrowedStore_ : *store_; }
  const Options& options() const { return options_; }
  const std::filesystem::path& dataDir() const { return dataDir_; }

 private:
  // Everything after the store is open: the shared state, the engine, services and hooks.
  void Start();

  Options options_;
  std::filesystem::path dataDir_;
  bool temporaryDataDir_ = false;      // made for this run and removed with it
  std::unique_ptr<DataDirLock> lock_;  // held while the store is open: declared before it
  std::unique_ptr<PrefsStore> store_;
  PrefsStore* borrowedStore_ = nullptr;  // the caller's store, when it keeps one
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<EventSystem> events_;
  std::unique_ptr<TweenManager> tweens_;
  std::vector<std::unique_ptr<class FrameStepHolder>> steps_;
  bool quit_ = false;
  bool screenshotTaken_ = false;
  bool commitFailing_ = false;
};

}  // namespace kg::host
