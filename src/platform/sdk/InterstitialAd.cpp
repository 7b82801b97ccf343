/*
 * Passes the service and unit id to Ad, fixing the kind as Interstitial.
 */
#include "platform/sdk/InterstitialAd.h"

#include <utility>

namespace kg {

InterstitialAd::InterstitialAd(std::weak_ptr<AdService> service, std::string adUnitId)
    : Ad(std::move(service), std::move(adUnitId), AdKind::Interstitial) {}

}  // namespace kg
