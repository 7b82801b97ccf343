/*
 * Keeps a single hub alive across scene loads and gives the SDK clients it owns their start and
 * resume calls. Awake claims the static slot and builds the clients; the pause hook then reuses
 * them. Ad network texts are mapped to one callback method and passed to the installed facade, so
 * until InstallAdsBase has supplied one, an event is logged and goes no further.
 */
#include "services/SdkBrimvelManager.h"

#include "platform/base/FieldVisitor.h"
#include "platform/base/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/sdk/Services.h"
#include "services/AdsBase.h"
#include "services/FbManager.h"
#include "services/RewardedVideoImp.h"
#include "services/TenjinManager.h"

SdkBrimvelManager* SdkBrimvelManager::_instance = nullptr;

namespace {
// The engine _instance was set in: a hub of an ended engine is gone, not live.
uint64_t instanceGeneration = 0;
}  // namespace

SdkBrimvelManager* SdkBrimvelManager::Instance() {
  // A pointer left over from an ended engine is dropped by comparing generations, without being
  // dereferenced.
  if (_instance && instanceGeneration != kg::Engine::Generation()) _instance = nullptr;
  return _instance;
}

void SdkBrimvelManager::Awake() {
  // The hub already live wins: a newcomer returns before it registers or builds a client, so its
  // fbManager_ stays empty and OnApplicationPause skips it.
  if (SdkBrimvelManager* live = Instance(); live && live != this) {
    kg::Engine::Current().Destroy(gameObject());
    return;
  }
  instanceSlot.Register(this);
  instanceGeneration = kg::Engine::Generation();
  kg::Engine::Current().DontDestroyOnLoad(gameObject());
  rewardedVideoImp = std::make_unique<RewardedVideoImp>();
  fbManager_ = std::make_unique<FbManager>();
  fbManager_->InitalizeFacebook();
}

void SdkBrimvelManager::OnDestroy() {
  instanceSlot.Release();
}

void SdkBrimvelManager::OnApplicationPause(bool paused) {
  if (paused || !fbManager_) return;
  fbManager_->InitalizeFacebook();
  kg::Services::Attribution().GetInstance(kg::Services::Settings().tenjinApiKey).Connect();
}

void SdkBrimvelManager::InstallAdsBase(std::unique_ptr<AdsBase> facade) {
  adsBase_ = std::move(facade);
  if (adsBase_) adsBase_->InitializeAds();
}

void SdkBrimvelManager::onAppLovinEventReceived(const std::string& ev) {
  kg::Log::Info("SdkBrimvelManager: ad network event " + ev);
  // The info message contains the approval text; it must not count as a second approval.
  if (ev == "REWARDAPPROVEDINFO") return;
  void (IRewardedVideo::*route)() = nullptr;
  // The key words are searched for inside the text, so other text may surround them; one that
  // matches none leaves route null.
  if (ev.find("LOADEDREWARDED") != std::string::npos)
    route = &IRewardedVideo::RewardedVideoLoaded;
  else if (ev.find("LOADREWARDEDFAILED") != std::string::npos)
    route = &IRewardedVideo::RewardedVideoFailedToLoad;
  else if (ev.find("HIDDENREWARDED") != std::string::npos)
    route = &IRewardedVideo::RewardedVideoClosed;
  else if (ev.find("REWARDAPPROVED") != std::string::npos)
    route = &IRewardedVideo::RewardedVideoRewardUser;
  if (route && adsBase_ && adsBase_->rewardedVideoCallbacks)
    (adsBase_->rewardedVideoCallbacks->*route)();
}

void SdkBrimvelManager::testReward() {
  if (!adsBase_) return;
  // Set before the video is shown, in the order complete, close. The lambdas hold a bare this, so
  // the hub must outlive them.
  if (adsBase_->rewardedVideoCallbacks)
    adsBase_->rewardedVideoCallbacks->setCallBack(
        {[this] { acComplete(); }, [this] { acClose(); }});
  adsBase_->ShowRewardedVideo();
}

void SdkBrimvelManager::acComplete() {
  kg::Log::Info("SdkBrimvelManager: rewarded video complete");
}

void SdkBrimvelManager::acClose() {
  kg::Log::Info("SdkBrimvelManager: rewarded video closed");
}

void SdkBrimvelManager::Inspect(kg::FieldVisitor& v) {
  bool hasAdsBase = adsBase_ != nullptr;
  v.Field("adsBase", hasAdsBase);
  v.Field("tenjinManager", tenjinManager_);
  bool hasFbManager = fbManager_ != nullptr;
  v.Field("fbManager", hasFbManager);
}
