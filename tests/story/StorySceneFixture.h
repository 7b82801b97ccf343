#pragma once
// The real game scene with the clients' and the story's parts, on an in-memory store and the
// headless clock. Parts the game scene's builder does not build yet are added here from the
// same builders the game scene uses, so these tests see the scene players get either way.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../clients/ClientsSceneFixture.h"
#include "clients/ClientsController.h"
#include "content/Clients.h"
#include "content/GymHud.h"
#include "content/GymServices.h"
#include "content/GymWorld.h"
#include "content/Scenes.h"
#include "content/Story.h"
#include "frame/AudioManager.h"
#include "gym/ArmManager.h"
#include "gym/BodyManager.h"
#include "gym/DataManager.h"
#include "gym/GameUIManager.h"
#include "gym/LegManager.h"
#include "gym/PlayerController.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "story/TutorialManager.h"

namespace kg::test {

inline void BuildGameSceneWithStory(kg::Scene& s) {
  content::BuildGameScene(s);
  if (FindInScene<TutorialManager>(s)) return;
  content::GymServicesRefs services;
  services.dataManager = FindInScene<DataManager>(s);
  services.audioManager = FindInScene<AudioManager>(s);
  content::GymHudRefs hud;
  hud.hud = FindInScene<GameUIManager>(s);
  hud.mainCanvas = hud.hud ? hud.hud->mainCanvas : nullptr;
  content::GymWorldRefs world;
  world.player = FindInScene<PlayerController>(s);
  world.arm = FindInScene<ArmManager>(s);
  world.leg = FindInScene<LegManager>(s);
  world.body = FindInScene<BodyManager>(s);
  content::ClientsRefs clients;
  if (ClientsController* roster = FindInScene<ClientsController>(s)) {
    clients.clients = roster;
    clients.matchButton = s.Find("MainCanvas/MatchButton");
  } else {
    clients = content::BuildClients(s, services, hud);
  }
  content::StoryRefs story = content::BuildStory(s, services, hud, world);
  content::ConnectStoryToClients(story, clients);
}

class StorySceneFixture : public ClientsSceneFixture {
 protected:
  // Opens the game scene (build index 1) and runs its first frame.
  void Open() {
    OpenWith([](kg::Engine& e) {
      e.RegisterScene(0, "Loading", content::BuildLoadingScene);
      e.RegisterScene(1, "Game", BuildGameSceneWithStory);
    });
  }
  // A finger on the character where a script's `tap` aims: the collider's projected centre.
  void TapCharacter() {
    PlayerController* player = PlayerController::Instance;
    ASSERT_NE(player, nullptr);
    const kg::Vector3 p = kg::Camera::main()->WorldToScreenPoint(
        player->gameObject()->GetComponent<kg::Collider>()->WorldCenter());
    kg::Input::SetPointer({p.x, p.y});
    kg::Input::PressPointer();
    session->Frame(kFrame);
    kg::Input::SetPointer({p.x, p.y});
    kg::Input::ReleasePointer();
    session->Frame(kFrame);
  }
  double Now() const { return engine->time().unscaledTime; }
  // Runs frames until `t` real seconds after `from`.
  void Until(double from, double t) {
    while (Now() + 1e-9 < from + t) session->Frame(kFrame);
  }
  static float X(const kg::GameObject* go) { return go->transform().localPosition().x; }
};

}  // namespace kg::test
