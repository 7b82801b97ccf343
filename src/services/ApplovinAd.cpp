#include "services/ApplovinAd.h"

#include "platform/base/Log.h"
#include "platform/sdk/Services.h"
#include "services/SdkBrimvelManager.h"

ApplovinAd::ApplovinAd() : applovinKey(kg::Services::Settings().applovinSdkKey) {}

ApplovinAd::~ApplovinAd() {
  // The network calls its listener from later frames; it must not outlive this facade.
  kg::SecondAdNetwork& network = kg::Services::SecondNetwork();
  if (listeningTo == &network) network.ClearListener();
}

void ApplovinAd::InitializeAds() {
  kg::SecondAdNetwork& network = kg::Services::SecondNetwork();
  network.SetSdkKey(applovinKey);
  network.InitializeSdk();
  // The network addresses its messages to a scene object by name; the hub is the component that
  // object carries.
  network.SetListener(SdkBrimvelManager::kObjectName, [](const std::string& message) {
    if (SdkBrimvelManager* hub = SdkBrimvelManager::Instance())
      hub->onAppLovinEventReceived(message);
  });
  listeningTo = &network;
}

void ApplovinAd::ShowInterstitial() {
  kg::Services::SecondNetwork().ShowInterstitial();
}

void ApplovinAd::RequestInterstitial() {
  kg::Services::SecondNetwork().PreloadInterstitial();
}

void ApplovinAd::ShowRewardedVideo() {
  kg::SecondAdNetwork& network = kg::Services::SecondNetwork();
  if (network.IsRewardedVideoReady()) {
    network.ShowRewardedVideo();
    return;
  }
  RequestRewardedVideo();
  kg::Log::Info("ApplovinAd: no rewarded video ready; loading one");
}

void ApplovinAd::RequestRewardedVideo() {
  kg::Services::SecondNetwork().LoadRewardedVideo();
}
