#pragma once
// The fights' part of the game scene: the arena (hidden until a match shows it) under the gym's
// camera rig, with both fighters, their clips, sounds, hit effects and screen effects, and the
// automatic start; the tournament presentation; the fighting interface with the health bars,
// the power button and its rage bar; the countdown; and the result screen with its claim.
//
// The arena reuses the gym's camera (the one main camera): the fight moves it within the rig,
// and the arena lies in the rig's space, so it is in view whatever way the gym had turned it.
#include <vector>

namespace kg {
class GameObject;
class Scene;
class Animator;
class Image;
class Text;
}  // namespace kg
class AutoFightController;
class CameraController;
class ClientFightController;
class FightSceneController;
class OpponentFightController;
class UiCountDown;

namespace content {

struct GymServicesRefs;
struct GymHudRefs;
struct GymWorldRefs;
struct ClientsRefs;

// What ConnectArenaToClients and the tests reach.
struct ArenaRefs {
  FightSceneController* fightScene = nullptr;  // on the root object "FightSceneController"
  kg::GameObject* arena = nullptr;             // FightSceneController.fightScene
  ClientFightController* client = nullptr;
  OpponentFightController* opponent = nullptr;
  AutoFightController* autoFight = nullptr;
  UiCountDown* countDown = nullptr;
  CameraController* cameraShake = nullptr;  // on the gym's camera
  kg::GameObject* powerButton = nullptr;    // wired to FightSceneController.tapBtnInteraction
  kg::GameObject* rageBar = nullptr;        // wired to FightSceneController.tapBtn
  kg::GameObject* claimWin = nullptr;       // ClientsController.OnClientWin, then the claim
  kg::GameObject* claimLose = nullptr;      // the claim of a loss
};

// Needs the world's camera rig and the HUD's main canvas. Call after BuildGymWorld and
// ConnectHudToWorld.
ArenaRefs BuildArena(kg::Scene& s, const GymServicesRefs& services, const GymHudRefs& hud,
                     const GymWorldRefs& world);
// The fight button of the match panel starts the match. Call after BuildClients and BuildArena.
void ConnectArenaToClients(ArenaRefs& arena, const ClientsRefs& clients);

}  // namespace content
