#pragma once

#include <memory>
#include <string>

#include "platform/base/EmptyOnCopy.h"
#include "platform/base/StaticInstance.h"
#include "platform/scene/Component.h"
#include "services/AdsBase.h"
#include "services/FbManager.h"
#include "services/RewardedVideoImp.h"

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

  AdsBase* adsBase() const { return adsBase_.value().get(); }      // empty in this game
  TenjinManager* tenjinManager() const { return tenjinManager_; }  // empty in this game
  FbManager* fbManager() const { return fbManager_.value().get(); }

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

  // A copy is a fresh hub: it makes its own SDK objects when it wakes.
  kg::EmptyOnCopy<std::unique_ptr<AdsBase>> adsBase_;
  kg::EmptyOnCopy<TenjinManager*> tenjinManager_;
  kg::EmptyOnCopy<std::unique_ptr<FbManager>> fbManager_;
  kg::EmptyOnCopy<std::unique_ptr<RewardedVideoImp>> rewardedVideoImp;
  kg::StaticInstance<SdkBrimvelManager> instanceSlot{_instance};
};
