#pragma once
// The gym's world: the character with his collider and workout clips, both models, the
// machines of both sizes, the leg and arm-3 pieces, the camera rig, the flying bonus, the
// upgrade-effect pool, and the contents of the three upgrade pages under the HUD's `bottom`.
namespace kg {
class Camera;
class GameObject;
class Scene;
}  // namespace kg
class PlayerController;
class ArmManager;
class LegManager;
class BodyManager;
class GymController;
class AutoFlyEnergy;
class UpgradeUIEffectController;

namespace content {

struct GymServicesRefs;
struct GymHudRefs;

// What the HUD (ConnectHudToWorld) and the tests reach in the world.
struct GymWorldRefs {
  kg::GameObject* character = nullptr;  // carries PlayerController and the collider
  PlayerController* player = nullptr;
  ArmManager* arm = nullptr;
  LegManager* leg = nullptr;
  BodyManager* body = nullptr;
  GymController* gym = nullptr;
  AutoFlyEnergy* energyFly = nullptr;
  UpgradeUIEffectController* upgradeEffects = nullptr;
  kg::GameObject* cameraRig = nullptr;
  kg::Camera* camera = nullptr;  // the gym's main camera, on the rig; the fight moves it
};

GymWorldRefs BuildGymWorld(kg::Scene& s, const GymServicesRefs& services, const GymHudRefs& hud);

}  // namespace content
