#pragma once
// A full-screen ad shown between screens; made by AdService::CreateInterstitialAd.
#include "platform/sdk/Ad.h"

namespace kg {

class InterstitialAd : public Ad {
 public:
  InterstitialAd(std::weak_ptr<AdService> service, std::string adUnitId);

  // The player tapped the ad on screen and is sent out of the game (AdService::ClickShowingAd).
  Event<> onAdLeavingApplication;
};

}  // namespace kg
