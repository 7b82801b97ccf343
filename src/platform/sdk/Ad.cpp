/*
 * Forwards load, show and destroy requests to the service that made the ad. The ad holds that
 * service weakly, so each call first locks it and throws if it has gone.
 */
#include "platform/sdk/Ad.h"

#include <stdexcept>
#include <utility>

#include "platform/sdk/AdService.h"

namespace kg {

Ad::Ad(std::weak_ptr<AdService> service, std::string adUnitId, AdKind kind)
    : service_(std::move(service)), adUnitId_(std::move(adUnitId)), kind_(kind) {}

std::shared_ptr<AdService> Ad::Service(const char* call) const {
  // The returned shared pointer keeps the service alive until the forwarded call has finished.
  std::shared_ptr<AdService> service = service_.lock();
  if (!service) {
    throw std::logic_error(std::string("Ad::") + call + " on ad unit \"" + adUnitId_ +
                           "\": the AdService that made this ad is gone (Services::Reset or "
                           "Configure ran since); make the ad again from Services::Ads()");
  }
  return service;
}

void Ad::Load() {
  Service("Load")->Load(*this);
}

void Ad::Show() {
  Service("Show")->Show(*this);
}

void Ad::Destroy() {
  Service("Destroy")->Destroy(*this);
}

}  // namespace kg
