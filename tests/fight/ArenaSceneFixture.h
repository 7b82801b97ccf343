#pragma once
// The real game scene, arena included, on an in-memory store and the headless clock, past the
// intro screen.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "content/Scenes.h"
#include "fight/AudioManager.h"
#include "fight/AutoFightController.h"
#include "fight/ClientFightController.h"
#include "fight/FightSceneController.h"
#include "fight/OpponentFightController.h"
#include "gym/GameUIManager.h"
#include "gym/GymController.h"
#include "platform/Animator.h"
#include "platform/Application.h"
#include "platform/AudioSource.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/Input.h"
#include "platform/Prefs.h"
#include "platform/PrefsStore.h"
#include "platform/Random.h"
#include "platform/Services.h"
#include "platform/Time.h"
#include "platform/TweenManager.h"
#include "platform/Widgets.h"
#include "services/AdmodController.h"

namespace kg::test {

class ArenaSceneFixture : public ::testing::Test {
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
    // Past the intro, so its screen does not cover the gym.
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
  void Open() {
    Close();
    kg::Services::Reset();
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
  // Real seconds, as the headless host runs them.
  void Seconds(double s) { Frames(static_cast<int>(std::lround(s / kFrame))); }
  // Game seconds: under slow motion more frames pass.
  void GameSeconds(double s) {
    const double until = kg::Time::time() + s - 1e-9;
    while (kg::Time::time() < until) engine->Frame(kFrame);
  }
  void Tap() {
    kg::Input::BeginFrame();
    kg::Input::PressPointer();
    engine->Frame(kFrame);
    kg::Input::BeginFrame();
    kg::Input::ReleasePointer();
  }
  int CountEvents(const std::string& name) const {
    int n = 0;
    for (const auto& e : kg::Services::Analytics().events()) n += e.name == name;
    return n;
  }
  kg::GameObject* Find(const std::string& path) const {
    kg::GameObject* o = engine->ActiveScene()->Find(path);
    EXPECT_NE(o, nullptr) << path;
    return o;
  }

  FightSceneController* fsc() const { return FightSceneController::instance; }
  ClientFightController* client() const { return ClientFightController::instance; }
  OpponentFightController* opponent() const { return OpponentFightController::instance; }

  // Opens the scene, starts a match as the fight button does and runs until the arena shows.
  void OpenArena() {
    Open();
    GameUIManager::Instance->ShowMatchPanel();
    fsc()->ShowTournamentCanvas();
    Seconds(5);
    ASSERT_TRUE(fsc()->fightScene->activeInHierarchy());
    Frames(1);  // the arena's components first run
    ASSERT_NE(AutoFightController::instance, nullptr);
    ASSERT_NE(client(), nullptr);
    ASSERT_NE(opponent(), nullptr);
  }
  // Leaves the automatic start out: the fighters stay held (nobody attacks on his own).
  void HoldBoth() { AutoFightController::instance->StopAllCoroutines(); }
  // Both fighters may act at once.
  void ReleaseBoth() {
    HoldBoth();
    client()->isStartGameDelay = false;
    opponent()->isStartGameDelay = false;
  }
  std::string ClipOf(PlayerFightController* f) const { return f->anim->currentClip(); }
  std::string SoundOn(kg::AudioSource* src) const {
    return src && src->clip && src->isPlaying() ? src->clip->name : "";
  }
  // Copies of a template at the scene root ("Name(Clone)", "Name(Clone 2)", ...).
  std::vector<kg::GameObject*> CopiesOf(const std::string& name) const {
    std::vector<kg::GameObject*> out;
    for (kg::GameObject* o : engine->ActiveScene()->Roots())
      if (o->name().rfind(name + "(Clone", 0) == 0) out.push_back(o);
    return out;
  }
};

}  // namespace kg::test
