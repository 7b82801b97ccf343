#pragma once
// The real game scene from src/content/, opened as the game opens it, on an in-memory store
// and the headless clock. Restart() opens it again on the same store, as a new run would.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "content/Scenes.h"
#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/Input.h"
#include "platform/Prefs.h"
#include "platform/PrefsStore.h"
#include "platform/Random.h"
#include "platform/Services.h"
#include "platform/TweenManager.h"

namespace kg::test {

class GameSceneFixture : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  std::unique_ptr<kg::PrefsStore> store = kg::PrefsStore::OpenInMemory();
  std::unique_ptr<kg::Engine> engine;
  std::unique_ptr<kg::TweenManager> tweens;
  std::unique_ptr<kg::EventSystem> events;

  void SetUp() override {
    kg::Prefs::Bind(store.get());
    kg::Services::Reset();
    kg::Input::Reset();
    kg::Random::Seed(1);
    // A player who has seen the intro; the intro screen's tests start from a new player.
    kg::Prefs::SetInt("justNew", 1);
  }
  void TearDown() override {
    Close();
    kg::Prefs::Bind(nullptr);
    kg::Services::Reset();
    kg::Application::SetPlatform(kg::RuntimePlatform::Desktop);
  }
  void Close() {
    events.reset();
    tweens.reset();
    engine.reset();
  }
  // Opens the game scene (build index 1) and runs its first frame.
  void Open() {
    Close();  // one engine at a time
    engine = std::make_unique<kg::Engine>();
    tweens = std::make_unique<kg::TweenManager>(*engine);
    events = std::make_unique<kg::EventSystem>(*engine);
    content::RunStartupHook();
    content::RegisterScenes(*engine);
    engine->LoadSceneNow(1);
    engine->Frame(kFrame);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Frame(kFrame);
  }
  void Seconds(double s) { Frames(static_cast<int>(std::lround(s / kFrame))); }
  int CountEvents(const std::string& name) const {
    int n = 0;
    for (const auto& e : kg::Services::Analytics().events()) n += e.name == name;
    return n;
  }
};

}  // namespace kg::test
