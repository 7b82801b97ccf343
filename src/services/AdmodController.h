#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/base/EmptyOnCopy.h"
#include "platform/base/StaticInstance.h"
#include "platform/scene/Component.h"

namespace kg {
class Ad;
class InterstitialAd;
class RewardedAd;
}  // namespace kg

// Keeps one interstitial and one rewarded video loaded and shows them. Survives scene reloads:
// the copy a reloaded game scene brings removes itself. While an ad is open the global volume
// is 0; afterwards it goes back to what the sound switch holds.
class AdmodController : public kg::Component {
  KG_COMPONENT(AdmodController)

 public:
  // The live controller, or null.
  static AdmodController* instance;

  // Stores the pair (replacing the last one) and shows the rewarded video when one is loaded;
  // otherwise nothing happens and neither callback ever runs for this request. `_complete`
  // runs at most once per earned reward; `_fail` (may be empty) when the video fails to show.
  // A scene load that replaces the game scene drops the pair: what it would call is gone.
  void ShowWitchCallback(std::function<void()> _complete, std::function<void()> _fail);
  // Shows a loaded interstitial and at once requests the next; otherwise nothing.
  void ShowInterstitial();
  void CreateAndLoadRewardedAd();

  // The volume an ad leaves behind: 1 unless the sound switch ("soundState" 1) is off.
  static float SwitchVolume();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Inspect(kg::FieldVisitor& v) override;

 private:
  void UserChoseToWatchAd();
  void RequestInterstitial();
  void PayReward(double amount, const std::string& type);
  bool Alive() const;

  // A copy holds no ads and no request: it is a fresh controller until it wakes.
  kg::EmptyOnCopy<std::string> App_ID;                  // not used by any call
  kg::EmptyOnCopy<std::shared_ptr<kg::Ad>> bannerView;  // never created: the game shows no banner
  kg::EmptyOnCopy<std::shared_ptr<kg::InterstitialAd>> interstitial;
  kg::EmptyOnCopy<std::shared_ptr<kg::RewardedAd>> rewardedAd;
  kg::EmptyOnCopy<std::function<void()>> complete;
  kg::EmptyOnCopy<std::function<void()>> fail;  // may be empty
  // Ad handlers hold a weak copy: an ad replaced or still open when this controller goes
  // delivers nothing into a freed controller.
  kg::EmptyOnCopy<std::shared_ptr<int>> lifeToken;
  kg::StaticInstance<AdmodController> instanceSlot{instance};
};
