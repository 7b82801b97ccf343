/*
 * Passes the service and unit id to Ad, fixing the kind as Rewarded.
 */
#include "platform/sdk/RewardedAd.h"

#include <utility>

namespace kg {

RewardedAd::RewardedAd(std::weak_ptr<AdService> service, std::string adUnitId)
    : Ad(std::move(service), std::move(adUnitId), AdKind::Rewarded) {}

}  // namespace kg
