#pragma once
// A small game scene for the gym world's tests: the balance tables, the real services part,
// a bare HUD (GameUIManager with `bottom`, three empty pages, the money counter and the bonus
// popup) and the real world builder, on a runtime of its own (engine, tweens, pointer events and
// a fresh in-memory store).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "content/GymHud.h"
#include "content/GymServices.h"
#include "content/GymWorld.h"
#include "content/SceneKit.h"
#include "data/ControlFirebase.h"
#include "data/DataController.h"
#include "data/RemoteDataController.h"
#include "data/RemoteFirebase.h"
#include "frame/AudioManager.h"
#include "gym/ArmManager.h"
#include "gym/BodyManager.h"
#include "gym/DataManager.h"
#include "gym/ExerciseBarController.h"
#include "gym/GameUIManager.h"
#include "gym/LegManager.h"
#include "gym/PlayerController.h"
#include "platform/input/Input.h"
#include "platform/motion/TweenManager.h"
#include "platform/physics/Collider.h"
#include "platform/run/Runtime.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/sdk/Services.h"
#include "platform/store/Prefs.h"
#include "platform/ui/EventSystem.h"
#include "ui/UIAnimations.h"

namespace gymtest {

inline void AddTables(kg::Scene& s) {
  kg::GameObject* data = s.CreateObject("GameData");
  data->AddComponent<RemoteDataController>();
  auto* f = data->AddComponent<RemoteFirebase>();
  f->opponent = RemoteFirebase::DefaultText("opponent");
  f->player = RemoteFirebase::DefaultText("player");
  f->idle = RemoteFirebase::DefaultText("idle");
  f->dataCostumeChar = RemoteFirebase::DefaultText("dataCostumeChar");
  f->dataCostumeEnemy = RemoteFirebase::DefaultText("dataCostumeEnemy");
  f->dataTournament = RemoteFirebase::DefaultText("dataTournament");
  f->dataReward = RemoteFirebase::DefaultText("dataReward");
  data->AddComponent<ControlFirebase>();
}

// The HUD pieces the world builder takes, without the real HUD's layout.
inline content::GymHudRefs AddBareHud(kg::Scene& s) {
  content::GymHudRefs h;
  kg::GameObject* canvas = content::MakeCanvas(s, "Canvas");
  h.mainCanvas = canvas;
  h.hud = canvas->AddComponent<GameUIManager>();
  h.hud->mainCanvas = canvas;
  h.bottom = content::MakeRect(s, "bottom", canvas, {0, -750}, {1242, 700});
  h.armPage = content::MakeRect(s, "ArmPage", h.bottom, {0, 0}, {1242, 700});
  h.legPage = content::MakeRect(s, "LegPage", h.bottom, {1242, 0}, {1242, 700});
  h.bodyPage = content::MakeRect(s, "BodyPage", h.bottom, {2484, 0}, {1242, 700});
  h.hud->bottom = h.bottom;
  kg::Image* counter = content::MakeImage(s, "MoneyCounter", canvas, {0, 980}, {400, 120},
                                          kg::Color::white(), "money_counter");
  h.moneyCount = counter->gameObject()->AddComponent<UIAnimations>();
  h.moneyIcon = content::MakeRect(s, "MoneyIcon", canvas, {-150, 980}, {90, 90});
  h.moneyFlyStart = content::MakeRect(s, "MoneyFlyStart", canvas, {0, 200}, {10, 10});
  h.popupEnergy = content::MakeRect(s, "popupEnergy", canvas, {0, 0}, {900, 700});
  h.popupEnergy->SetActive(false);
  h.hud->popupEnergy = h.popupEnergy;
  h.hud->powerTxt = content::MakeText(s, "Power", canvas, {300, 980}, {200, 80}, "50", 48);
  kg::GameObject* icons = content::MakeRect(s, "UpgradeIcons", canvas, {0, 0}, {1, 1});
  icons->SetActive(false);
  h.hud->iconSpeed = content::MakeImage(s, "IconSpeed", icons, {0, 0}, {120, 120},
                                        kg::Color::white(), "icon_speed")
                         ->gameObject()
                         ->AddComponent<UIAnimations>();
  h.hud->iconWeight = content::MakeImage(s, "IconWeight", icons, {0, 0}, {120, 120},
                                         kg::Color::white(), "icon_weight")
                          ->gameObject()
                          ->AddComponent<UIAnimations>();
  return h;
}

struct WorldScene {
  kg::Runtime runtime;
  kg::Engine& engine = runtime.engine();
  kg::TweenManager& tweens = runtime.tweens();
  kg::EventSystem& events = runtime.events();
  content::GymServicesRefs services;
  content::GymHudRefs hud;
  content::GymWorldRefs world;

  // `before` runs on the store before the scene loads (stored progress); `extra` after the
  // world is built, to change scene data.
  explicit WorldScene(std::function<void()> before = {},
                      std::function<void(WorldScene&, kg::Scene&)> extra = {}) {
    DataController::LoadData();
    if (before) before();
    engine.RegisterScene(1, "Game", [this, extra](kg::Scene& s) {
      AddTables(s);
      services = content::BuildGymServices(s);
      hud = AddBareHud(s);
      world = content::BuildGymWorld(s, services, hud);
      hud.hud->energyFly = world.energyFly;
      if (extra) extra(*this, s);
    });
    engine.LoadSceneNow(1);
    runtime.Frame(1.0 / 60);  // every Start: tables, the HUD's load, the workout clock
  }

  void Run(double seconds, double step = 1.0 / 60) {
    const int frames = static_cast<int>(std::lround(seconds / step));
    for (int i = 0; i < frames; ++i) runtime.Frame(step);
  }
  double money() const { return hud.hud->energyCurrent; }

  // Where a finger lands to press the world object's collider, as a script's `tap` aims.
  kg::Vector2 ScreenPointOf(kg::GameObject* go) const {
    const kg::Collider* c = go->GetComponent<kg::Collider>();
    const kg::Vector3 p = kg::Camera::main()->WorldToScreenPoint(c->WorldCenter());
    return {p.x, p.y};
  }
  // Press in one frame, release in the next, as a finger does.
  void Tap(kg::Vector2 at) {
    kg::Input::SetPointer(at);
    kg::Input::PressPointer();
    runtime.Frame(1.0 / 60);
    kg::Input::SetPointer(at);
    kg::Input::ReleasePointer();
    runtime.Frame(1.0 / 60);
  }
};

}  // namespace gymtest
