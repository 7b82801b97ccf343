#pragma once
// The real game scene, arena included, on an in-memory store and the headless clock, past the
// intro screen.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "content/Scenes.h"
#include "fight/AutoFightController.h"
#include "fight/ClientFightController.h"
#include "fight/FightSceneController.h"
#include "fight/OpponentFightController.h"
#include "frame/AudioManager.h"
#include "gym/GameUIManager.h"
#include "gym/GymController.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Application.h"
#include "platform/base/Random.h"
#include "platform/input/Input.h"
#include "platform/motion/Animator.h"
#include "platform/motion/TweenManager.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/sdk/Services.h"
#include "platform/store/Prefs.h"
#include "platform/store/PrefsStore.h"
#include "platform/time/Time.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Widgets.h"
#include "services/AdmodController.h"

#include "../gym/GameSceneFixture.h"

namespace kg::test {

class ArenaSceneFixture : public GameSceneFixture {
 protected:
  // Game seconds: under slow motion more frames pass.
  void GameSeconds(double s) {
    const double until = kg::Time::time() + s - 1e-9;
    while (kg::Time::time() < until) session->Frame(kFrame);
  }
  void Tap() {
    kg::Input::PressPointer();
    session->Frame(kFrame);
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
