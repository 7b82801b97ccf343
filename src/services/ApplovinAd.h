#pragma once

#include <string>

#include "services/AdsBase.h"

// The facade over the second ad network. Its event texts go to the hub's scene object
// "SdkBrimvel" (SdkBrimvelManager::onAppLovinEventReceived).
class ApplovinAd : public AdsBase {
 public:
  ApplovinAd();
  ~ApplovinAd() override;
  ApplovinAd(const ApplovinAd&) = delete;
  ApplovinAd& operator=(const ApplovinAd&) = delete;

  void InitializeAds() override;
  void ShowInterstitial() override;
  void RequestInterstitial() override;
  // Shows a ready video; otherwise asks for one and logs that none was ready.
  void ShowRewardedVideo() override;
  void RequestRewardedVideo() override;

 private:
  std::string applovinKey;  // secret: never logged
  // The network this facade listens to, or null; compared on destruction, since the services
  // may have been replaced since.
  const void* listeningTo = nullptr;
};
