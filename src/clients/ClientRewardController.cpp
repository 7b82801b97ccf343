/*
 * Runs one client's reward countdown on wall-clock ticks. Start turns the stored claim text into
 * lastClaim, and readiness is worked out from that stamp and timeWait on each call, so the time
 * between runs counts towards the wait. Update moves the button from waiting to usable, and
 * rewardClaim pays, stamps a new claim and makes the button unusable, which sets Update counting
 * again. The amount displayed and the amount paid both come from ClaimAmount.
 */
#include "clients/ClientRewardController.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>

#include "data/CurrencyManager.h"
#include "data/RemoteDataController.h"
#include "frame/AudioManager.h"
#include "frame/SaveKeys.h"
#include "gym/DataManager.h"
#include "gym/GameUIManager.h"
#include "gym/PlayerController.h"
#include "platform/base/Clock.h"
#include "platform/base/FieldVisitor.h"
#include "platform/base/Log.h"
#include "platform/base/NumberText.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Widgets.h"

namespace {

constexpr uint64_t kTicksPerMillisecond = 10'000;

// A negative clock reading becomes 0, since the cast to unsigned would otherwise turn it into a
// huge tick count.
uint64_t NowTicks() {
  return static_cast<uint64_t>(std::max<int64_t>(kg::Clock::NowTicks(), 0));
}

// Used only for the warning text in Start; the reads and writes go through SaveKeys with the
// client's number.
std::string ClaimKey(int clientID) {
  return "LastClaim" + std::to_string(clientID);
}

bool Usable(const kg::Button* b) {
  return b && b->interactable;
}

void SetUsable(kg::Button* b, bool on) {
  if (b) b->interactable = on;
}

}  // namespace

void ClientRewardController::setupInfo(float _timeWait, int _clientID) {
  clientID = _clientID;
  timeWait = _timeWait * 1000;
  canStart = true;
}

void ClientRewardController::Start() {
  lastUnlockedClient = SaveKeys::Read(SaveKeys::lastUnlockedClient);
  const std::string key = ClaimKey(clientID);
  const std::string stored = SaveKeys::Read(SaveKeys::LastClaim, clientID);
  uint64_t ticks = 0;
  const auto [end, ec] = std::from_chars(stored.data(), stored.data() + stored.size(), ticks);
  // Requires the whole text to parse: "123abc" yields 123 but stops early, so it is rejected too.
  // Empty text also fails. The resulting 0 puts the last claim far in the past.
  if (ec != std::errc{} || end != stored.data() + stored.size()) {
    kg::Log::Warning("ClientRewardController: \"" + key + "\" holds \"" + stored +
                     "\", not a decimal tick count; read as 0");
    ticks = 0;
  }
  // A claim stamped later than now (the clock was set back) counts as a claim made now, so the
  // wait starts again instead of reading as ready at once.
  lastClaim = std::min(ticks, NowTicks());
  if (!isRewardReady()) SetUsable(rewardBtn, false);
}

uint64_t ClientRewardController::elapsedMilliseconds() const {
  const uint64_t now = NowTicks();
  // The comparison guards the unsigned subtraction, which would wrap to a huge wait if the clock
  // fell behind lastClaim.
  return now > lastClaim ? (now - lastClaim) / kTicksPerMillisecond : 0;
}

// The comparison is strict: with a 60000 ms wait, 60000 elapsed gives 0 and is not ready, while
// 60001 gives -0.001 and is.
bool ClientRewardController::isRewardReady() const {
  const float elapsed = static_cast<float>(elapsedMilliseconds());
  return (timeWait - elapsed) / 1000.f < 0;
}

void ClientRewardController::Update() {
  // Converted only when the amount changes: a steady frame builds no text.
  if (cashText && canStart) {
    const double amount = ClaimAmount();
    if (amount != shownAmount) {
      shownAmount = amount;
      cashText->text = CurrencyManager::Convert(amount);
    }
  }
  // A usable button ends the countdown work here, so the label is rewritten only while the button
  // is unusable.
  if (!canStart || !rewardBtn || Usable(rewardBtn)) return;
  if (isRewardReady()) {
    SetUsable(rewardBtn, true);
    if (rewardTxt) rewardTxt->text = "Claim";
    return;
  }
  // Splits the remaining seconds: 3725 gives 1 hour, leaving 125, then 2 minutes and 5 seconds.
  float r = (timeWait - static_cast<float>(elapsedMilliseconds())) / 1000.f;
  const int64_t hours = static_cast<int64_t>(r) / 3600;
  r -= static_cast<float>(hours * 3600);
  const int64_t minutes = std::clamp<int64_t>(static_cast<int64_t>(r / 60), 0, 59);
  // The upper limit applies before rounding, so 59.7 shows as 59 and not as 60.
  const float seconds = std::clamp(std::fmod(r, 60.f), 0.f, 59.f);
  if (rewardTxt)
    rewardTxt->text = kg::NumberText::PadD2(hours) + ":" + kg::NumberText::PadD2(minutes) + ":" +
                      kg::NumberText::PadD2(std::lround(seconds));
}

void ClientRewardController::rewardClaim() {
  if (!canStart || clientID > lastUnlockedClient || !isRewardReady()) return;
  RemoteDataController* tables = RemoteDataController::instance;
  // Checked before anything is paid or stamped, so a missing row throws with the claim still
  // available.
  if (!tables || clientID < 0 || static_cast<size_t>(clientID) >= tables->rewardData.size())
    throw std::out_of_range("ClientRewardController.rewardClaim: client " +
                            std::to_string(clientID) + " has no row in the reward table (" +
                            std::to_string(tables ? tables->rewardData.size() : 0) +
                            " rows); the reward table needs one row per client");
  if (GameUIManager::Instance) GameUIManager::Instance->AddEnergy(ClaimAmount());
  AudioManager::PlayEffect(EffectSound::Claim);
  lastClaim = NowTicks();
  SaveKeys::Write(SaveKeys::LastClaim, clientID, std::to_string(lastClaim));
  if (DataManager::Instance) DataManager::Instance->SaveData();
  SetUsable(rewardBtn, false);
}

double ClientRewardController::ClaimAmount() const {
  const RemoteDataController* tables = RemoteDataController::instance;
  if (!tables || clientID < 0 || static_cast<size_t>(clientID) >= tables->rewardData.size())
    return 0;
  const DataReward& row = tables->rewardData[static_cast<size_t>(clientID)];
  const double fixed = static_cast<double>(row.rewardMPS) * row.rewardCD;
  // A rewardCD of 900 gives 150, raised to 300; at an income of 2.5 that makes 750. With a
  // rewardMPS of 1 the fixed amount is 900, so 900 is paid.
  const double seconds = std::max(kIncomeSecondsMin, static_cast<double>(row.rewardCD) / 6);
  return std::max(fixed, std::floor(seconds * PlayerController::IncomePerSecond()));
}

void ClientRewardController::Inspect(kg::FieldVisitor& v) {
  v.Field("rewardTxt", rewardTxt);
  v.Field("rewardImgFill", rewardImgFill);
  v.Field("rewardBtn", rewardBtn);
  v.Field("timeWait", timeWait);
  v.Field("clientID", clientID);
  // The visitor receives a signed copy, so a change it made to this field would not reach
  // lastClaim.
  int64_t claim = static_cast<int64_t>(lastClaim);
  v.Field("lastClaim", claim);
  v.Field("canStart", canStart);
  v.Field("lastUnlockedClient", lastUnlockedClient);
  v.Field("cashText", cashText);
}
