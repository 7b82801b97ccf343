/*
 * Plays an ad network that answers with text messages to a single listener. Interstitials and
 * rewarded videos have one slot each, which goes from Empty to Loading to Ready and is emptied
 * again by a show. The public calls hand their slot and message texts to RequestLoad or
 * RequestShow, which check the slot, record the call and queue the answers.
 */
#include "platform/sdk/SecondAdNetwork.h"

#include <utility>

namespace kg {

SecondAdNetwork::SecondAdNetwork(AdServiceOptions options)
    : options_(std::move(options)), queue_("SecondAdNetwork") {}

void SecondAdNetwork::Record(std::string call, std::string detail) {
  calls_.push_back(ServiceCall{MainThreadQueue::Now(), std::move(call), std::move(detail)});
}

void SecondAdNetwork::SetSdkKey(std::string_view key) {
  // Only whether a key was given is kept, not the key.
  keySet_ = !key.empty();
  Record("setSdkKey", keySet_ ? "key set" : "key empty");
}

void SecondAdNetwork::InitializeSdk() {
  Record("initializeSdk", keySet_ ? "key set" : "key empty");
  initialized_ = true;
}

void SecondAdNetwork::SetListener(std::string objectName, Listener onMessage) {
  Record("setListener", objectName);
  listenerName_ = std::move(objectName);
  listener_ = std::move(onMessage);
}

void SecondAdNetwork::ClearListener() {
  Record("clearListener", listenerName_);
  listenerName_.clear();
  listener_ = nullptr;
}

void SecondAdNetwork::Send(const std::string& message) {
  // Recorded even when no listener is set.
  Record("message", message);
  // A copy: the listener may replace or clear itself.
  if (Listener listener = listener_) listener(message);
}

void SecondAdNetwork::RequestLoad(Slot& slot, const char* call, const char* loaded,
                                  const char* failed) {
  if (slot != Slot::Empty) {
    Record(call, "ignored: already loading or ready");
    return;
  }
  Record(call);
  slot = Slot::Loading;
  const bool fills = options_.mode != AdMode::NoFill;
  // The slot is held by reference and the texts as bare pointers, so both must outlive the wait:
  // pass members and constants, not locals.
  queue_.Post(options_.loadSeconds, [this, &slot, fills, loaded, failed] {
    // Set before the message goes out, so a listener can show the ad, or retry a failed load,
    // straight from it.
    slot = fills ? Slot::Ready : Slot::Empty;
    Send(fills ? loaded : failed);
  });
}

void SecondAdNetwork::RequestShow(Slot& slot, const char* call, const char* displayed,
                                  const char* failed, bool rewarded, const char* hidden) {
  if (slot != Slot::Ready) {
    Record(call, "ignored: not ready");
    return;
  }
  Record(call);
  // Emptied here and not when the ad is hidden, so the next load can start while this one plays; a
  // failed show uses the ad up too.
  slot = Slot::Empty;
  if (options_.mode == AdMode::FailShow) {
    queue_.Post(0, [this, failed] { Send(failed); });
    return;
  }
  const bool early = options_.mode == AdMode::CloseEarly;
  queue_.Post(0, [this, displayed, rewarded, hidden, early] {
    Send(displayed);
    // Posted after the displayed message, so playing time counts from there: with adSeconds at
    // 1.0, hidden follows after 1.0 s, or 0.5 s for closeearly.
    queue_.Post(early ? options_.adSeconds / 2 : options_.adSeconds,
                [this, rewarded, hidden, early] {
                  // A full rewarded play sends the reward info, then the approval, then hidden;
                  // closeearly sends hidden alone.
                  if (rewarded && !early) {
                    Send(kRewardApprovedInfo);
                    Send(kRewardApproved);
                  }
                  Send(hidden);
                });
  });
}

void SecondAdNetwork::PreloadInterstitial() {
  RequestLoad(interstitial_, "preloadInterstitial", kLoadedInterstitial, kLoadInterstitialFailed);
}

void SecondAdNetwork::ShowInterstitial() {
  RequestShow(interstitial_, "showInterstitial", kDisplayedInterstitial, kDisplayFailedInterstitial,
              false, kHiddenInterstitial);
}

void SecondAdNetwork::LoadRewardedVideo() {
  RequestLoad(rewarded_, "loadRewardedVideo", kLoadedRewarded, kLoadRewardedFailed);
}

void SecondAdNetwork::ShowRewardedVideo() {
  RequestShow(rewarded_, "showRewardedVideo", kDisplayedRewarded, kDisplayFailedRewarded, true,
              kHiddenRewarded);
}

}  // namespace kg
