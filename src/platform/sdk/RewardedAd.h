#pragma once
// A full-screen video that pays the player when watched to the end; made by
// AdService::CreateRewardedAd. onUserEarnedReward runs at most once per show, before the closed
// event of that show.
#include <string>

#include "platform/sdk/Ad.h"

namespace kg {

struct AdReward {
  std::string type = "reward";
  double amount = 1;
};

class RewardedAd : public Ad {
 public:
  RewardedAd(std::weak_ptr<AdService> service, std::string adUnitId);

  Event<const AdReward&> onUserEarnedReward;
};

}  // namespace kg
