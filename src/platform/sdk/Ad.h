#pragma once
// One full-screen ad of one ad unit. Made by AdService::CreateInterstitialAd or
// CreateRewardedAd and shared: the service keeps an ad alive while a request of it is pending or
// it is on screen, so an ad the game has already replaced still delivers its closed event.
//
// An ad object is good for one show: once Show() is accepted it no longer counts as loaded.
// Load() may be called again after a failed load or after the show; while a load is pending, the
// ad is loaded, or after Destroy(), Load() is ignored (and recorded as such).
//
// Events arrive on the main thread in a later frame than the call that caused them, never from
// inside Load() or Show(); AdService.h gives the frames. Handlers may call anything on any ad.
#include <memory>
#include <string>

#include "platform/base/Event.h"

namespace kg {

class AdService;

enum class AdKind { Interstitial, Rewarded };

enum class AdErrorCode {
  InvalidRequest,    // the ad unit id is empty
  NoFill,            // the network had no ad for this unit
  ShowFailed,        // a loaded ad could not be shown
  AnotherAdShowing,  // refused: another ad is opening or on screen; this one stays loaded
};

struct AdError {
  AdErrorCode code;
  std::string message;
};

class Ad : public std::enable_shared_from_this<Ad> {
 public:
  enum class State { NotLoaded, Loading, Loaded, Shown, Destroyed };

  virtual ~Ad() = default;
  Ad(const Ad&) = delete;
  Ad& operator=(const Ad&) = delete;

  const std::string& adUnitId() const { return adUnitId_; }
  AdKind kind() const { return kind_; }
  State state() const { return state_; }

  // Throw std::logic_error when the service that made the ad is gone (Services::Reset or
  // Configure ran since): make the ad again from the current service.
  void Load();
  bool IsLoaded() const { return state_ == State::Loaded; }
  // Does nothing (beyond a line in the record) when the ad is not loaded.
  void Show();
  // Nothing of this ad is delivered afterwards; an ad on screen leaves it without a closed event.
  void Destroy();

  Event<> onAdLoaded;
  Event<const AdError&> onAdFailedToLoad;
  Event<> onAdOpening;
  Event<> onAdClosed;
  Event<const AdError&> onAdFailedToShow;

 private:
  // The two kinds below are the only ones: the service relies on kind() naming the class.
  friend class InterstitialAd;
  friend class RewardedAd;
  friend class AdService;
  Ad(std::weak_ptr<AdService> service, std::string adUnitId, AdKind kind);
  std::shared_ptr<AdService> Service(const char* call) const;

  std::weak_ptr<AdService> service_;
  std::string adUnitId_;
  AdKind kind_;
  State state_ = State::NotLoaded;
};

}  // namespace kg
