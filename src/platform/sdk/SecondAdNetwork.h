#pragma once
// The second ad network's stand-in. The game installs it but shows nothing through it; it
// records every call and answers loads and shows, in the ad mode of the run, with the text
// messages the network sends to its listener:
//
//   load a rewarded video     "LOADEDREWARDED", or "LOADREWARDEDFAILED" (nofill)
//   show it (when ready)      "DISPLAYEDREWARDED" the next frame, or "DISPLAYFAILEDREWARDED"
//                             (failshow); after adSeconds (fill) "REWARDAPPROVEDINFO",
//                             "REWARDAPPROVED", "HIDDENREWARDED" in that order, in one frame;
//                             closeearly: "HIDDENREWARDED" alone after adSeconds / 2
//   preload an interstitial   "LOADEDINTER", or "LOADINTERFAILED" (nofill)
//   show it (when preloaded)  "DISPLAYEDINTER" the next frame, or "DISPLAYFAILEDINTER"
//                             (failshow); "HIDDENINTER" after adSeconds (closeearly: / 2)
//
// Loads answer after loadSeconds. Timing and frames follow AdService.h and MainThreadQueue.h;
// nothing is drawn on screen. Messages without a listener are recorded and dropped.
// The SDK key is a secret: the record says "key set" or "key empty". Main thread only.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/MainThreadQueue.h"
#include "platform/sdk/AdService.h"
#include "platform/sdk/ServiceCall.h"

namespace kg {

class SecondAdNetwork {
 public:
  using Listener = std::function<void(const std::string& message)>;

  static constexpr const char* kLoadedRewarded = "LOADEDREWARDED";
  static constexpr const char* kLoadRewardedFailed = "LOADREWARDEDFAILED";
  static constexpr const char* kDisplayedRewarded = "DISPLAYEDREWARDED";
  static constexpr const char* kDisplayFailedRewarded = "DISPLAYFAILEDREWARDED";
  static constexpr const char* kRewardApprovedInfo = "REWARDAPPROVEDINFO";
  static constexpr const char* kRewardApproved = "REWARDAPPROVED";
  static constexpr const char* kHiddenRewarded = "HIDDENREWARDED";
  static constexpr const char* kLoadedInterstitial = "LOADEDINTER";
  static constexpr const char* kLoadInterstitialFailed = "LOADINTERFAILED";
  static constexpr const char* kDisplayedInterstitial = "DISPLAYEDINTER";
  static constexpr const char* kDisplayFailedInterstitial = "DISPLAYFAILEDINTER";
  static constexpr const char* kHiddenInterstitial = "HIDDENINTER";

  // Uses the mode and timings of `options` (autoClose is ignored: nothing waits for a player).
  explicit SecondAdNetwork(AdServiceOptions options = {});
  SecondAdNetwork(const SecondAdNetwork&) = delete;
  SecondAdNetwork& operator=(const SecondAdNetwork&) = delete;

  void SetSdkKey(std::string_view key);
  void InitializeSdk();
  bool initialized() const { return initialized_; }

  // `objectName` is the scene object the messages are meant for, kept for the record.
  // Warning: `onMessage` is called from later frames; the listener must call ClearListener()
  // before whatever it captured goes away.
  void SetListener(std::string objectName, Listener onMessage);
  void ClearListener();

  void PreloadInterstitial();
  bool HasPreloadedInterstitial() const { return interstitial_ == Slot::Ready; }
  // Does nothing beyond the record when no interstitial is preloaded.
  void ShowInterstitial();

  void LoadRewardedVideo();
  bool IsRewardedVideoReady() const { return rewarded_ == Slot::Ready; }
  // Does nothing beyond the record when no rewarded video is ready.
  void ShowRewardedVideo();

  const std::vector<ServiceCall>& calls() const { return calls_; }

 private:
  enum class Slot { Empty, Loading, Ready };

  void Record(std::string call, std::string detail = "");
  void Send(const std::string& message);
  void RequestLoad(Slot& slot, const char* call, const char* loaded, const char* failed);
  void RequestShow(Slot& slot, const char* call, const char* displayed, const char* failed,
                   bool rewarded, const char* hidden);

  AdServiceOptions options_;
  MainThreadQueue queue_;
  std::vector<ServiceCall> calls_;
  std::string listenerName_;
  Listener listener_;
  bool keySet_ = false;
  bool initialized_ = false;
  Slot interstitial_ = Slot::Empty;
  Slot rewarded_ = Slot::Empty;
};

}  // namespace kg
