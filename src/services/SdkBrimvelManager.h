#pragma once

#include <memory>
#include <string>

#include "platform/Component.h"

class AdsBase;
class FbManager;
class RewardedVideoImp;
class TenjinManager;

// The SDK hub on the scene object "SdkBrimvel": activates the social SDK at start and on every
// resume, connects the install attribution on resume, and routes the second ad network's event
// texts to the installed facade. Survives scene reloads; a second hub removes itself.
class SdkBrimvelManager : public kg::Component {
  KG_COMPONENT(SdkBrimvelManager)

 public:
  static constexpr const char* kObjectName = "SdkBrimvel";

  // The live hub, or null.
  static SdkBrimvelManager* Instance();

  SdkBrimvelManager();
  SdkBrimvelManager(const SdkBrimvelManager& o);
  ~SdkBrimvelManager() override;

  AdsBase* adsBase() const { return adsBase_.get(); }              // empty in this game
  TenjinManager* tenjinManager() const { return tenjinManager_; }  // empty in this game
  FbManager* fbManager() const { return fbManager_.get(); }

  // Puts a facade in the hub (the shipped game installs none) and initialises it.
  void InstallAdsBase(std::unique_ptr<AdsBase> facade);

  void onAppLovinEventReceived(const std::string& ev);
  void testReward();

  void Awake() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void Inspect(kg::FieldVisitor& v) override;

 private:
  static SdkBrimvelManager* _instance;

  void acComplete();
  void acClose();

  std::unique_ptr<AdsBase> adsBase_;
  TenjinManager* tenjinManager_ = nullptr;
  std::unique_ptr<FbManager> fbManager_;
  std::unique_ptr<RewardedVideoImp> rewardedVideoImp;
};
