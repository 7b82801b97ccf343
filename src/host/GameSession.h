#pragma once
// One run of the game, whichever host drives it: the save store, the settings, the service
// stand-ins, the engine with its event system and tweens, and the two scenes. The host calls
// Frame() with each frame's real (or simulated) time and Quit() once at the end.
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
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // Opens the loading scene; the start-up hook runs first.
  void Boot();
  void Frame(double unscaledDelta);
  // OnApplicationQuit everywhere, then the store is flushed. Safe to call twice.
  void Quit();
  void Pause(bool paused);

  Engine& engine() { return *engine_; }
  const Options& options() const { return options_; }
  const std::filesystem::path& dataDir() const { return dataDir_; }

 private:
  Options options_;
  std::filesystem::path dataDir_;
  bool temporaryDataDir_ = false;  // made for this run and removed with it
  std::unique_ptr<DataDirLock> lock_;  // held while the store is open: declared before it
  std::unique_ptr<PrefsStore> store_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<EventSystem> events_;
  std::unique_ptr<TweenManager> tweens_;
  std::vector<std::unique_ptr<class FrameStepHolder>> steps_;
  bool quit_ = false;
  bool commitFailing_ = false;
};

}  // namespace kg::host
