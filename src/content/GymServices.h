#pragma once
// The services part of the game scene: saved progress, sound, ads, the SDK hub and the
// analytics helpers. Built first, so the HUD and the world can take its references.
namespace kg {
class AudioSource;
class GameObject;
class Scene;
}  // namespace kg
class AdmodController;
class AudioManager;
class DataManager;
class FbManager;
class SdkBrimvelManager;
class TenjinManager;
class TestReward;

namespace content {

struct GymServicesRefs {
  DataManager* dataManager = nullptr;
  AudioManager* audioManager = nullptr;
  AdmodController* admodController = nullptr;
  SdkBrimvelManager* sdkBrimvelManager = nullptr;  // on the object named "SdkBrimvel"
  TestReward* testReward = nullptr;
  FbManager* fbManager = nullptr;
  TenjinManager* tenjinManager = nullptr;
  kg::AudioSource* idleBGMSource = nullptr;  // what the music switch acts on
};

GymServicesRefs BuildGymServices(kg::Scene& scene);

}  // namespace content
