/*
 * Plays an ad network locally: each accepted call checks the ad's state, adds a record entry and
 * posts its answer to queue_, so handlers run from the queue and not inside the call. Load takes
 * an ad through Loading to Loaded, or back to NotLoaded on failure. Show puts a Loaded ad into
 * showing_, the single screen slot, and Open, Reward and Close then carry that show to its end.
 * These steps pass a show id along, so one left over from an ended show does nothing.
 */
#include "platform/sdk/AdService.h"

#include <stdexcept>
#include <utility>

#include "platform/base/Log.h"

namespace kg {

namespace {

std::string_view KindName(AdKind kind) {
  return kind == AdKind::Rewarded ? "rewarded" : "interstitial";
}

std::string_view SettingOf(AdKind kind) {
  return kind == AdKind::Rewarded ? "rewardedAdUnit" : "interstitialAdUnit";
}

}  // namespace

AdService::AdService(AdServiceOptions options) : options_(std::move(options)), queue_("AdService") {
  // Written as a negated test so that NaN is refused too: NaN >= 0 is false, while a plain
  // loadSeconds < 0 would let it through.
  if (!(options_.loadSeconds >= 0)) {
    throw std::invalid_argument("AdService: loadSeconds must be 0 or more, got " +
                                std::to_string(options_.loadSeconds));
  }
  if (!(options_.adSeconds > 0)) {
    throw std::invalid_argument("AdService: adSeconds must be more than 0, got " +
                                std::to_string(options_.adSeconds));
  }
}

AdService::~AdService() = default;

std::optional<AdMode> AdService::ParseMode(std::string_view text) {
  // Going through ModeName keeps the spellings in one place, but a new mode must also join this
  // list or it can't be parsed.
  for (AdMode mode : {AdMode::Fill, AdMode::NoFill, AdMode::FailShow, AdMode::CloseEarly})
    if (text == ModeName(mode)) return mode;
  return std::nullopt;
}

std::string_view AdService::ModeName(AdMode mode) {
  switch (mode) {
    case AdMode::Fill:
      return "fill";
    case AdMode::NoFill:
      return "nofill";
    case AdMode::FailShow:
      return "failshow";
    case AdMode::CloseEarly:
      return "closeearly";
  }
  return "fill";
}

void AdService::Record(const std::string& unit, std::string_view kind, std::string_view event) {
  record_.push_back(
      AdRecordEntry{MainThreadQueue::Now(), unit, std::string(kind), std::string(event)});
}

void AdService::Record(const Ad& ad, std::string_view event) {
  Record(ad.adUnitId(), KindName(ad.kind()), event);
}

void AdService::Initialize(std::string_view appId, std::function<void()> onInitialized) {
  const std::string id(appId);
  if (id.empty()) {
    Log::Warning(
        "ad service: initialised without an application id (set admobAppId in "
        "settings.json)");
  }
  Record(id, "app", "initialize");
  // Captures the copy in id, since the text behind appId may be gone when this runs. The flag is
  // set before the callback, which therefore already sees initialized() as true.
  queue_.Post(0, [this, id, callback = std::move(onInitialized)] {
    initialized_ = true;
    Record(id, "app", "initialized");
    if (callback) callback();
  });
}

std::shared_ptr<InterstitialAd> AdService::CreateInterstitialAd(std::string adUnitId) {
  // weak_from_this gives an expired pointer when no shared_ptr owns the service, which allows a
  // clearer error than the bad_weak_ptr of shared_from_this.
  std::weak_ptr<AdService> self = weak_from_this();
  if (self.expired()) {
    throw std::logic_error(
        "AdService::CreateInterstitialAd: the service must be owned by a "
        "std::shared_ptr (make it with std::make_shared, or use Services::Ads())");
  }
  return std::make_shared<InterstitialAd>(std::move(self), std::move(adUnitId));
}

std::shared_ptr<RewardedAd> AdService::CreateRewardedAd(std::string adUnitId) {
  std::weak_ptr<AdService> self = weak_from_this();
  if (self.expired()) {
    throw std::logic_error(
        "AdService::CreateRewardedAd: the service must be owned by a "
        "std::shared_ptr (make it with std::make_shared, or use Services::Ads())");
  }
  return std::make_shared<RewardedAd>(std::move(self), std::move(adUnitId));
}

// Turns the reference into an owning pointer, so that queued steps keep the ad alive even if the
// game drops its own.
std::shared_ptr<Ad> AdService::Shared(Ad& ad) const {
  std::shared_ptr<Ad> shared = ad.weak_from_this().lock();
  if (!shared) {
    throw std::logic_error("ad unit \"" + ad.adUnitId() +
                           "\": ads must be owned by a std::shared_ptr; make them with "
                           "AdService::CreateInterstitialAd or CreateRewardedAd");
  }
  return shared;
}

void AdService::Load(Ad& ad) {
  // Close leaves the state at Shown, so a used ad must be loaded again before its next show; that
  // is why Shown is accepted here.
  const bool accepted = ad.state_ == Ad::State::NotLoaded || ad.state_ == Ad::State::Shown;
  if (!accepted) {
    Record(ad, "loadIgnored");
    return;
  }
  // Taken before the record and the state change, so a throw leaves both untouched.
  std::shared_ptr<Ad> shared = Shared(ad);
  Record(ad, "load");
  ad.state_ = Ad::State::Loading;

  std::optional<AdError> error;
  // Checked before the mode: an empty id gives InvalidRequest even under nofill.
  if (ad.adUnitId().empty()) {
    error = AdError{
        AdErrorCode::InvalidRequest,
        "the ad unit id is empty (set " + std::string(SettingOf(ad.kind())) + " in settings.json)"};
  } else if (options_.mode == AdMode::NoFill) {
    error = AdError{AdErrorCode::NoFill, "no fill: the network has no ad for this unit"};
  }
  queue_.Post(options_.loadSeconds, [this, shared, error] {
    // A Destroy() in between cancels the answer.
    if (shared->state_ != Ad::State::Loading) return;
    if (error) {
      shared->state_ = Ad::State::NotLoaded;
      Record(*shared, "failedToLoad");
      shared->onAdFailedToLoad.Invoke(*error);
    } else {
      // The state changes before the event, so an onAdLoaded handler can call Show at once.
      shared->state_ = Ad::State::Loaded;
      Record(*shared, "loaded");
      shared->onAdLoaded.Invoke();
    }
  });
}

void AdService::Show(Ad& ad) {
  if (ad.state_ != Ad::State::Loaded) {
    Record(ad, "showIgnored");
    return;
  }
  std::shared_ptr<Ad> shared = Shared(ad);
  Record(ad, "show");
  // Leaves the state alone: after AnotherAdShowing the ad is still Loaded, while under FailShow it
  // was already set to Shown and needs a new load.
  const auto failToShow = [this, shared](AdError error) {
    queue_.Post(0, [this, shared, error] {
      if (shared->state_ == Ad::State::Destroyed) return;
      Record(*shared, "failedToShow");
      shared->onAdFailedToShow.Invoke(error);
    });
  };
  // The slot is taken from the moment a show is accepted, so a second Show made before Open has
  // run fails as well.
  if (showing_) {
    failToShow(AdError{AdErrorCode::AnotherAdShowing, "another ad is already on screen"});
    return;
  }
  ad.state_ = Ad::State::Shown;
  if (options_.mode == AdMode::FailShow) {
    failToShow(AdError{AdErrorCode::ShowFailed, "the ad could not be shown"});
    return;
  }
  // Tells shows apart for late timers. If show 1 has its reward due at 1.0 s but is closed at 0.4
  // s and show 2 starts at 0.5 s, the timer still carries id 1 and is ignored.
  const uint64_t id = ++nextShowId_;
  showing_ = Showing{shared, id};
  queue_.Post(0, [this, id] { Open(id); });
}

void AdService::Open(uint64_t showId) {
  if (!IsCurrent(showId)) return;
  showing_->open = true;
  // A local owner, because a handler may destroy the ad and so empty showing_ while its event is
  // still being invoked.
  const std::shared_ptr<Ad> ad = showing_->ad;
  Record(*ad, "opening");
  // Scheduled before the handlers run, so a handler that closes the ad at once still wins.
  if (ad->kind() == AdKind::Rewarded && options_.mode == AdMode::Fill) {
    queue_.Post(options_.adSeconds, [this, showId] { Reward(showId); });
  } else if (options_.autoClose) {
    // With adSeconds at 1.0, closeearly closes after 0.5 s and the other cases here after 1.0 s. A
    // rewarded ad in fill mode is closed by Reward instead.
    const double played =
        options_.mode == AdMode::CloseEarly ? options_.adSeconds / 2 : options_.adSeconds;
    queue_.Post(played, [this, showId] { Close(showId); });
  }
  ad->onAdOpening.Invoke();
}

void AdService::Reward(uint64_t showId) {
  // A player's close sets closing first, so a reward falling due before the queued Close runs is
  // not paid.
  if (!IsCurrent(showId) || showing_->closing || showing_->rewarded) return;
  showing_->rewarded = true;
  const std::shared_ptr<Ad> ad = showing_->ad;
  Record(*ad, "earnedReward");
  static_cast<RewardedAd&>(*ad).onUserEarnedReward.Invoke(options_.reward);
  // Close checks the id again, so a reward handler that destroyed the ad gets no closed event.
  if (options_.autoClose) Close(showId);
}

void AdService::Close(uint64_t showId) {
  if (!IsCurrent(showId)) return;
  const std::shared_ptr<Ad> ad = showing_->ad;
  // Emptied before the handler runs, so onAdClosed can show another ad at once; a second Close
  // queued for the same show then finds no match.
  showing_.reset();
  Record(*ad, "closed");
  ad->onAdClosed.Invoke();
}

void AdService::Destroy(Ad& ad) {
  if (ad.state_ == Ad::State::Destroyed) return;
  Record(ad, "destroy");
  ad.state_ = Ad::State::Destroyed;
  // Frees the screen without a closed event; steps still queued for this show fail IsCurrent.
  if (showing_ && showing_->ad.get() == &ad) showing_.reset();
}

// Narrower than showing_ being set: false before the opening step and after the player's close,
// though the slot is still taken then.
bool AdService::IsShowing() const {
  return showing_ && showing_->open && !showing_->closing;
}

const Ad* AdService::ShowingAd() const {
  return IsShowing() ? showing_->ad.get() : nullptr;
}

bool AdService::CloseShowingAd() {
  if (!IsShowing()) return false;
  showing_->closing = true;
  Record(*showing_->ad, "close");
  const uint64_t id = showing_->id;
  queue_.Post(0, [this, id] { Close(id); });
  return true;
}

bool AdService::ClickShowingAd() {
  if (!IsShowing() || showing_->ad->kind() != AdKind::Interstitial) return false;
  const std::shared_ptr<Ad> ad = showing_->ad;
  Record(*ad, "click");
  // Holds the ad and not the show id, so the event still arrives if the ad closes in between, but
  // not if it is destroyed.
  queue_.Post(0, [this, ad] {
    if (ad->state_ == Ad::State::Destroyed) return;
    Record(*ad, "leavingApplication");
    static_cast<InterstitialAd&>(*ad).onAdLeavingApplication.Invoke();
  });
  return true;
}

}  // namespace kg
