#include "gym/OfflineEarnings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>
#include <optional>

#include "data/CurrencyManager.h"
#include "frame/SaveKeys.h"
#include "gym/DataManager.h"
#include "gym/GameUIManager.h"
#include "gym/PlayerController.h"
#include "platform/base/Clock.h"
#include "platform/base/FieldVisitor.h"
#include "platform/base/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/sdk/Services.h"
#include "platform/store/Prefs.h"
#include "platform/time/Time.h"
#include "platform/ui/Widgets.h"
#include "services/AdmodController.h"

namespace {

// 1970-01-01 00:00:00 in the clock's ticks (days from 0001-01-01 to 1970-01-01: 719162).
constexpr int64_t kUnixEpochTicks = 719'162 * kg::Clock::kTicksPerDay;
// How long Collect x2 waits for a video to begin before it stops waiting (no video ready).
constexpr double kVideoStartSeconds = 3;

int64_t ZoneOffsetSeconds() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (!localtime_r(&now, &local)) return 0;
  return local.tm_gmtoff;
}

// The stored UTC stamp, when it is whole seconds.
std::optional<int64_t> StoredStamp() {
  const std::string stored = SaveKeys::Read(SaveKeys::dateTimeExitUtc);
  int64_t then = 0;
  const auto [end, ec] = std::from_chars(stored.data(), stored.data() + stored.size(), then);
  if (stored.empty() || ec != std::errc{} || end != stored.data() + stored.size()) return {};
  return then;
}

}  // namespace

int64_t OfflineEarnings::UtcNowSeconds() {
  return (kg::Clock::NowTicks() - kUnixEpochTicks) / kg::Clock::kTicksPerSecond -
         ZoneOffsetSeconds();
}

int OfflineEarnings::MeasureAway() {
  const std::string stored = SaveKeys::Read(SaveKeys::dateTimeExitUtc);
  int64_t away = 0;
  if (stored.empty() && kg::Prefs::HasKey(kUtcKey)) {
    // The registry has said what the stored value was; a guess at the time away would pay for it.
    kg::Log::Warning(std::string("OfflineEarnings: \"") + kUtcKey +
                     "\" is unreadable; nothing paid for time away");
    return 0;
  }
  if (stored.empty()) {
    // A save from before the UTC stamp: its local text, or nothing when it was never saved.
    const std::string local = SaveKeys::Read(SaveKeys::dateTimeExit);
    if (local.empty()) return 0;
    if (!kg::Clock::Parse(local)) {
      kg::Log::Warning("OfflineEarnings: \"dateTimeExit\" holds \"" + local +
                       "\", not a date and time; nothing paid for time away");
      return 0;
    }
    away = CurrencyManager::Offline(local);
  } else {
    const std::optional<int64_t> then = StoredStamp();
    if (!then) {
      kg::Log::Warning(std::string("OfflineEarnings: \"") + kUtcKey + "\" holds \"" + stored +
                       "\", not whole seconds; nothing paid for time away");
      return 0;
    }
    away = UtcNowSeconds() - *then;
  }
  if (away < 0) {
    kg::Log::Warning("OfflineEarnings: the last save is " + std::to_string(-away) +
                     " s in the future (the clock went backwards); nothing paid for time away");
    return 0;
  }
  return static_cast<int>(std::min<int64_t>(away, kCapSeconds));
}

void OfflineEarnings::Awake() {
  instanceSlot.Register(this);
}

void OfflineEarnings::OnDestroy() {
  Stamp();
  instanceSlot.Release();
}

void OfflineEarnings::OnApplicationPause(bool paused) {
  if (paused) Stamp();
}

void OfflineEarnings::OnApplicationQuit() {
  Stamp();
}

void OfflineEarnings::Stamp() {
  // Stamped exactly when the progress would be saved: not in the hand-over frame before the
  // scene has loaded what it would save.
  if (!DataManager::CanSave()) return;
  // Never back: a stamp moved back would let the same hours pay again once the clock returns.
  int64_t mark = UtcNowSeconds();
  if (const std::optional<int64_t> stored = StoredStamp()) mark = std::max(mark, *stored);
  if (const OfflineEarnings* self = Instance; self && self->foundStamp > 0) {
    // This run is present however the clock reads: the stamp it found moves on with it.
    const double ran = std::max(0.0, kg::Time::unscaledTime() - self->foundAt);
    mark = std::max(mark, self->foundStamp + static_cast<int64_t>(ran));
  }
  SaveKeys::Write(SaveKeys::dateTimeExitUtc, std::to_string(mark));
}

kg::Routine OfflineEarnings::StampEvery(double seconds) {
  for (;;) {
    co_await kg::realtimeSeconds(seconds);
    Stamp();
  }
}

void OfflineEarnings::Start() {
  // Every stamp from here on marks this run as present, so the measure comes first.
  const bool due = SaveKeys::Read(SaveKeys::tutorialStep) >= kFirstStepShown;
  const int away = due ? MeasureAway() : 0;
  foundStamp = StoredStamp().value_or(0);
  foundAt = kg::Time::unscaledTime();
  stamping = StartCoroutine(StampEvery(DataManager::autosaveSeconds));
  if (!due) return;
  // The registry keeps it within 0 .. the cap. Seconds carried from a run that did not collect
  // and the new absence share the one cap.
  const int carried = SaveKeys::Read(SaveKeys::offlinePendingSeconds);
  const int total = std::min(carried + away, kCapSeconds);
  if (total < kMinSeconds) return;
  const double perSecond = PlayerController::IncomePerSecond();
  secondsAway = total;
  amount = std::floor(perSecond * total);
  if (amount <= 0) return;
  pending = true;
  // Kept until collected: a run that ends before the collect pays these seconds next time, and
  // only these: the stamp moves with them, so the same absence is not measured twice.
  SaveKeys::Write(SaveKeys::offlinePendingSeconds, total);
  Stamp();
  if (awayText) awayText->text = CurrencyManager::ConvertTime(total);
  if (amountText) amountText->text = CurrencyManager::Convert(amount);
  if (popup) popup->SetActive(true);
}

void OfflineEarnings::Pay(int factor) {
  if (!pending) return;
  pending = false;
  waitingVideo = false;
  const double paid = amount * factor;
  if (GameUIManager::Instance) GameUIManager::Instance->AddEnergy(paid);
  SaveKeys::Write(SaveKeys::offlinePendingSeconds, 0);
  Stamp();
  // The money and the cleared seconds reach the store together, now, so no restart pays twice.
  if (DataManager::Instance) DataManager::Instance->SaveData();
  kg::Prefs::Save();
  kg::Services::Analytics().LogEvent("offline_collect",
                                     {{"seconds", secondsAway},
                                      {"amount", static_cast<int64_t>(std::min(paid, 9.0e18))},
                                      {"doubled", factor == 2 ? 1 : 0}});
  if (popup) popup->SetActive(false);
}

void OfflineEarnings::Collect() {
  Pay(1);
}

void OfflineEarnings::CollectX2() {
  if (!pending || waitingVideo) return;
  AdmodController* ads = AdmodController::instance;
  if (!ads) return;
  waitingVideo = true;
  videoSeen = false;
  closedFrames = 0;
  videoAsked = kg::Time::unscaledTime();
  ads->ShowWitchCallback([this] { Pay(2); }, [this] { Pay(1); });
}

void OfflineEarnings::Update() {
  if (!waitingVideo) return;
  if (kg::Services::Ads().IsShowing()) {
    videoSeen = true;
    return;
  }
  if (!videoSeen) {
    // No video ready: nothing showed. The popup stays for Collect or another try.
    if (kg::Time::unscaledTime() - videoAsked > kVideoStartSeconds) waitingVideo = false;
    return;
  }
  // Closed without its reward (closed early): the single amount, one frame after the close so
  // a reward delivered with the close still counts.
  if (++closedFrames >= 2) Pay(1);
}

void OfflineEarnings::Inspect(kg::FieldVisitor& v) {
  v.Field("popup", popup);
  v.Field("awayText", awayText);
  v.Field("amountText", amountText);
  v.Field("secondsAway", secondsAway);
  v.Field("amount", amount);
  v.Field("pending", pending);
}
