#pragma once
// The real game scene from src/content/, opened as the game opens it: in a
// headless session, wired as a player's run is, on an in-memory store that
// outlives it. Open() again starts a new session on the same store, as a new
// run would.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "content/Scenes.h"
#include "host/GameSession.h"
#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/Prefs.h"
#include "platform/PrefsStore.h"
#include "platform/Services.h"
#include "platform/TweenManager.h"

namespace kg::test {

class GameSceneFixture : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  std::unique_ptr<kg::PrefsStore> store = kg::PrefsStore::OpenInMemory();
  std::unique_ptr<kg::host::GameSession> session;
  // The open session's, null while none is open.
  kg::Engine* engine = nullptr;
  kg::TweenManager* tweens = nullptr;
  kg::EventSystem* events = nullptr;

  // Here rather than in SetUp, so a test's own SetUp finds them ready.
  GameSceneFixture() {
    // The stand-ins a test may configure before it opens the scene (an ad mode,
    // settings).
    kg::Services::Reset();
    // The store is the player's before any run: what a test writes here, a run
    // finds.
    kg::Prefs::Bind(store.get());
  }
  void SetUp() override {
    // A player who has seen the intro; the intro screen's tests start from a
    // new player.
    kg::Prefs::SetInt("justNew", 1);
  }
  void TearDown() override {
    Close();
    kg::Prefs::Bind(nullptr);
    kg::Services::Reset();
  }
  // Ends the session; the store stays bound for the next one.
  void Close() {
    engine = nullptr;
    tweens = nullptr;
    events = nullptr;
    session.reset();
    kg::Prefs::Bind(store.get());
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
    kg::host::Options options;
    options.headless = true;
    session = std::make_unique<kg::host::GameSession>(options, *store);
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
};

}  // namespace kg::test
