#pragma once
// The ad service stand-in: the calls and events of an outside ad network, played locally so
// every path of the game's ad code can be run. Behaviour follows the mode (`--ads MODE`):
//
//   fill        loads succeed; a shown ad opens and closes; a rewarded video pays before closing
//   nofill      every load fails with AdErrorCode::NoFill
//   failshow    loads succeed; every show fails with AdErrorCode::ShowFailed
//   closeearly  loads succeed; a shown ad opens and is closed early, a rewarded one without pay
//
// When events arrive (all in the Input step, see MainThreadQueue.h, so the game's Update of the
// same frame sees them). With L = loadSeconds, A = adSeconds, all in real time:
//   Initialize             its callback, the next frame
//   Load at t              loaded or failed to load, the first frame at or after t + L
//   Show of a loaded ad    opening (or failed to show), the next frame; call it frame O at time o
//   rewarded, fill         earned reward, the first frame at or after o + A, and with
//                          autoClose closed right after it, in the same frame
//   other kinds and modes  with autoClose, closed the first frame at or after o + A
//                          (closeearly: o + A/2); rewarded closeearly never pays
//   CloseShowingAd()       closed, the next frame (a rewarded video closed before o + A does
//                          not pay)
// Without autoClose (the window host) an ad stays on screen until the player closes it.
//
// Only one ad is on screen at a time: a Show() while another ad is opening or open fails to show
// with AdErrorCode::AnotherAdShowing and leaves that ad loaded.
//
// Every call and every delivered event goes into record(), in order, for the state dump.
// Own it through std::shared_ptr (std::make_shared, or take Services::Ads()): its ads keep a weak
// reference back. Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/MainThreadQueue.h"
#include "platform/sdk/Ad.h"
#include "platform/sdk/InterstitialAd.h"
#include "platform/sdk/RewardedAd.h"

namespace kg {

enum class AdMode { Fill, NoFill, FailShow, CloseEarly };

struct AdServiceOptions {
  AdMode mode = AdMode::Fill;
  double loadSeconds = 0.5;  // >= 0
  double adSeconds = 1.0;    // > 0: how long an ad plays before it may pay or close itself
  bool autoClose = true;     // headless: the "player" closes each ad once it has played
  AdReward reward;           // what a rewarded video pays
};

// One line of the record.
struct AdRecordEntry {
  double t;          // unscaled seconds
  std::string unit;  // the ad unit id; the application id for "initialize"
  std::string kind;  // "interstitial", "rewarded" or "app"
  // Calls: "initialize", "load", "loadIgnored", "show", "showIgnored", "close", "click",
  // "destroy". Delivered events: "initialized", "loaded", "failedToLoad", "opening",
  // "failedToShow", "earnedReward", "closed", "leavingApplication".
  std::string event;
};

class AdService : public std::enable_shared_from_this<AdService> {
 public:
  // Throws std::invalid_argument for a negative loadSeconds or an adSeconds that is not positive.
  explicit AdService(AdServiceOptions options = {});
  ~AdService();
  AdService(const AdService&) = delete;
  AdService& operator=(const AdService&) = delete;

  // "fill", "nofill", "failshow", "closeearly" (exactly so); nullopt for anything else.
  static std::optional<AdMode> ParseMode(std::string_view text);
  static std::string_view ModeName(AdMode mode);

  // Loads may be requested before the callback has run.
  void Initialize(std::string_view appId, std::function<void()> onInitialized);
  bool initialized() const { return initialized_; }

  // Throws std::logic_error when this service is not owned by a std::shared_ptr.
  std::shared_ptr<InterstitialAd> CreateInterstitialAd(std::string adUnitId);
  std::shared_ptr<RewardedAd> CreateRewardedAd(std::string adUnitId);

  // For the host and the script, as the player's hand on the full-screen ad.
  // An ad is showing from its opening event until it closes (or the player closed it).
  bool IsShowing() const;
  // The ad on screen, or null.
  const Ad* ShowingAd() const;
  // The player closes the ad on screen. False (and nothing happens) when none is showing.
  bool CloseShowingAd();
  // The player taps the interstitial on screen: it reports leaving the application the next
  // frame and stays open. False for a rewarded video or when nothing is showing.
  bool ClickShowingAd();

  const std::vector<AdRecordEntry>& record() const { return record_; }
  const AdServiceOptions& options() const { return options_; }

 private:
  friend class Ad;
  struct Showing {
    std::shared_ptr<Ad> ad;
    uint64_t id = 0;
    bool open = false;      // the opening event was delivered
    bool closing = false;   // the player closed it; the closed event is on its way
    bool rewarded = false;  // the reward was delivered for this show
  };

  void Load(Ad& ad);
  void Show(Ad& ad);
  void Destroy(Ad& ad);
  std::shared_ptr<Ad> Shared(Ad& ad) const;
  void Open(uint64_t showId);
  void Reward(uint64_t showId);
  void Close(uint64_t showId);
  bool IsCurrent(uint64_t showId) const { return showing_ && showing_->id == showId; }
  void Record(const std::string& unit, std::string_view kind, std::string_view event);
  void Record(const Ad& ad, std::string_view event);

  AdServiceOptions options_;
  MainThreadQueue queue_;
  std::vector<AdRecordEntry> record_;
  std::optional<Showing> showing_;  // accepted for show, until closed, failed or destroyed
  uint64_t nextShowId_ = 0;
  bool initialized_ = false;
};

}  // namespace kg
