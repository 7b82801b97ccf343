#pragma once
// One run of the game, whichever host drives it: the save store in its data directory (locked
// while open, or a temporary one for a headless run), the settings and the service stand-ins,
// the two scenes, all on the runtime, which owns the engine with its event system and tweens and
// puts every process-wide static back at the start and at the end. The host calls Frame() with
// each frame's real (or simulated) time and Quit() once at the end. Tests build the same session
// on an in-memory store.
#include <filesystem>
#include <memory>
#include <string>

#include "host/CommandLine.h"
#include "host/DataDirLock.h"
#include "platform/run/Runtime.h"

namespace kg {
class Engine;
class PrefsStore;
class EventSystem;
class TweenManager;
}  // namespace kg

namespace kg::host {

class GameSession {
 public:
  // Throws std::runtime_error (with a message for the player) when the data directory is unusable.
  explicit GameSession(const Options& options);
  // The same run on a store the caller keeps and that outlives the session (an in-memory one in
  // tests): no data directory, no settings file, the default service stand-ins and the device
  // clock.
  GameSession(const Options& options, PrefsStore& store);
  // The same, with the runtime set up as the caller says (RuntimeConfigFor(options, false) with a
  // fixed date or the service stand-ins' config, say).
  GameSession(const Options& options, PrefsStore& store, Runtime::Config config);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // What the runtime is given for these options (seed, platform, clock, screenshot moment).
  static Runtime::Config RuntimeConfigFor(const Options& options, bool simulatedClock);

  // Opens the loading scene; the start-up hook runs first.
  void Boot();
  // The engine's frame, then the input is cleared for the host to fill for the next one.
  void Frame(double unscaledDelta) { runtime_->Frame(unscaledDelta); }
  // True once: after the first frame at or past --at, when a screenshot was asked for.
  bool ScreenshotDue() { return runtime_->ScreenshotDue(); }
  // OnApplicationQuit everywhere, then the store is flushed. When that save failed (a full disk)
  // it is tried once more; if that fails too, throws std::runtime_error saying what progress the
  // closing game loses. Safe to call twice.
  void Quit();
  void Pause(bool paused) { runtime_->Pause(paused); }

  Runtime& runtime() { return *runtime_; }
  Engine& engine() { return runtime_->engine(); }
  EventSystem& events() { return runtime_->events(); }
  TweenManager& tweens() { return runtime_->tweens(); }
  PrefsStore& store() { return runtime_->store(); }
  const Options& options() const { return options_; }
  const std::filesystem::path& dataDir() const { return dataDir_; }

 private:
  // Ends the run, then lets go of the store and its lock, and removes a temporary store.
  void Close();

  Options options_;
  std::filesystem::path dataDir_;
  bool temporaryDataDir_ = false;      // made for this run and removed with it
  std::unique_ptr<DataDirLock> lock_;  // held while the store is open: declared before it
  std::unique_ptr<PrefsStore> store_;
  std::unique_ptr<Runtime> runtime_;  // ends before the store it binds
};

}  // namespace kg::host
