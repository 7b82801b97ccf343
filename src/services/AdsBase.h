#pragma once

class IRewardedVideo;

// A facade over an ad network. The game installs none in the hub; every ad it shows goes
// through AdmodController.
class AdsBase {
 public:
  virtual ~AdsBase();

  IRewardedVideo* rewardedVideoCallbacks = nullptr;  // not owned; may be null
  bool checkInternet = false;                        // nothing reads it

  virtual void InitializeAds() = 0;
  virtual void ShowInterstitial() = 0;
  virtual void RequestInterstitial() = 0;
  virtual void ShowRewardedVideo() = 0;
  virtual void RequestRewardedVideo() = 0;
};
