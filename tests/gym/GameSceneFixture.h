#pragma once
// The real game scene from src/content/, opened as the game opens it: in a
// headless session, wired as a player's run is, on an in-memory store that
// outlives it. Open() again starts a new session on the same store, as a new
// run would.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "content/Scenes.h"
#include "host/GameSession.h"
#include "platform/motion/TweenManager.h"
#include "platform/run/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/sdk/Services.h"
#include "platform/store/Prefs.h"
#include "platform/store/PrefsStore.h"
#include "platform/ui/EventSystem.h"

namespace kg::test {

class GameSceneFixture : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  std::unique_ptr<kg::PrefsStore> store = kg::PrefsStore::OpenInMemory();
  // What every run starts with, as the device would give it: a fixed date (unset: the device
  // clock, see SetNow) and the stand-ins' settings (unset: the defaults), set before Open.
  std::optional<int64_t> fixedNow;
  std::optional<kg::ServicesConfig> services;
  std::unique_ptr<kg::host::GameSession> session;
  // The open session's, null while none is open.
  kg::Engine* engine = nullptr;
  kg::TweenManager* tweens = nullptr;
  kg::EventSystem* events = nullptr;

  // Here rather than in SetUp, so a test's own SetUp finds the store ready.
  GameSceneFixture() { Close(); }
  void SetUp() override {
    // A player who has seen the intro; the intro screen's tests start from a
    // new player.
    kg::Prefs::SetInt("justNew", 1);
  }
  void TearDown() override { Close(); }
  // Ends the session. Until the next Open the store stays bound (by a runtime with no scene),
  // so what a test writes there the next run finds.
  void Close() {
    engine = nullptr;
    tweens = nullptr;
    events = nullptr;
    session.reset();
    if (!between) {
      kg::Runtime::Config config;
      config.clockStart = fixedNow;
      between.emplace(*store, config);
    }
  }
  // From now on the runs play on an empty save of their own, as on a new install.
  void FreshSave() {
    Close();
    between.reset();
    store = kg::PrefsStore::OpenInMemory();
    Close();
  }
  // Fixes "now" for the open run, or between runs, and for every later run.
  void SetNow(int64_t ticks) {
    fixedNow = ticks;
    (session ? session->runtime() : *between).SetNow(ticks);
  }
  // Opens the game scene (build index 1) and runs its first frame.
  void Open() {
    OpenWith([](kg::Engine& e) { content::RegisterScenes(e); });
  }
  // Opens build index `scene` of the scenes `registerScenes` lists, in a new
  // session (one engine at a time), after the start-up hook as the game runs
  // it, and runs its first frame.
  void OpenWith(const std::function<void(kg::Engine&)>& registerScenes, int scene = 1) {
    Close();
    between.reset();
    kg::host::Options options;
    options.headless = true;
    kg::Runtime::Config config = kg::host::GameSession::RuntimeConfigFor(options, false);
    config.clockStart = fixedNow;
    config.services = services;
    session = std::make_unique<kg::host::GameSession>(options, *store, config);
    engine = &session->engine();
    tweens = &session->tweens();
    events = &session->events();
    content::RunStartupHook();
    registerScenes(*engine);
    engine->LoadSceneNow(scene);
    session->Frame(kFrame);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) session->Frame(kFrame);
  }
  void Seconds(double s) { Frames(static_cast<int>(std::lround(s / kFrame))); }
  int CountEvents(const std::string& name) const {
    int n = 0;
    for (const auto& e : kg::Services::Analytics().events()) n += e.name == name;
    return n;
  }

 private:
  std::optional<kg::Runtime> between;  // while no session is open
};

}  // namespace kg::test
