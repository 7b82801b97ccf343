#pragma once
// The real game scene with the clients' part, on an in-memory store and the headless clock.
// If the game scene's builder does not build the clients' part yet, it is added here from the
// same builder the game scene uses, so these tests see the scene players get either way.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "../gym/GameSceneFixture.h"
#include "clients/ClientsController.h"
#include "content/Clients.h"
#include "content/GymHud.h"
#include "content/GymServices.h"
#include "content/Scenes.h"
#include "gym/DataManager.h"
#include "gym/GameUIManager.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/store/Prefs.h"
#include "platform/ui/EventSystem.h"

namespace kg::test {

template <class T>
T* FindInScene(kg::Scene& s) {
  T* found = nullptr;
  s.ForEachObject([&](kg::GameObject* o) {
    if (!found) found = o->GetComponent<T>();
  });
  return found;
}

inline void BuildGameSceneWithClients(kg::Scene& s) {
  content::BuildGameScene(s);
  if (FindInScene<ClientsController>(s)) return;
  content::GymServicesRefs services;
  services.dataManager = FindInScene<DataManager>(s);
  content::GymHudRefs hud;
  hud.hud = FindInScene<GameUIManager>(s);
  hud.mainCanvas = hud.hud ? hud.hud->mainCanvas : nullptr;
  content::BuildClients(s, services, hud);
}

class ClientsSceneFixture : public GameSceneFixture {
 protected:
  // Opens the game scene (build index 1) and runs its first frame.
  void Open() {
    OpenWith([](kg::Engine& e) {
      e.RegisterScene(0, "Loading", content::BuildLoadingScene);
      e.RegisterScene(1, "Game", BuildGameSceneWithClients);
    });
  }
  // A player who has closed the intro, so it covers nothing.
  void SeenIntro() { kg::Prefs::SetInt("justNew", 1); }

  kg::GameObject* Find(const std::string& path) const {
    kg::GameObject* go = engine->ActiveScene()->Find(path);
    EXPECT_NE(go, nullptr) << path;
    return go;
  }
  // A finger on the centre of an interface element: press in one frame, release in the next.
  // Fails the test when the element is not shown or something else is on top of it.
  void Click(kg::GameObject* element) {
    ASSERT_NE(element, nullptr);
    ASSERT_TRUE(events->IsShown(element)) << element->Path() << " is not shown";
    const std::optional<kg::Rect> r = events->ScreenRectOf(element);
    ASSERT_TRUE(r.has_value()) << element->Path();
    const kg::Vector2 at = r->Center();
    kg::GameObject* top = events->TopmostAt(at);
    ASSERT_TRUE(top == element || (top && IsBelow(top, element)))
        << element->Path() << " is covered by " << (top ? top->Path() : "nothing");
    kg::Input::SetPointer(at);
    kg::Input::PressPointer();
    session->Frame(kFrame);
    kg::Input::SetPointer(at);
    kg::Input::ReleasePointer();
    session->Frame(kFrame);
  }
  void Click(const std::string& path) { Click(Find(path)); }

 private:
  static bool IsBelow(const kg::GameObject* o, const kg::GameObject* ancestor) {
    for (; o; o = o->parent())
      if (o == ancestor) return true;
    return false;
  }
};

}  // namespace kg::test
