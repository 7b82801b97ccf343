#pragma once
// Pays the gym's earnings while the player was away: at the start of the game scene (the tutorial
// past its first purchases, away at least a minute) the welcome-back popup, an object of its own,
// shows the time away and the income per second of the current workout times those seconds,
// capped at two hours. Collect pays it; Collect x2 pays double when a rewarded video grants its
// reward, once, and the single amount when the video fails or is closed early.
//
// Time away is measured from "dateTimeExitUtc" (whole seconds since 1970-01-01 UTC, as decimal
// text), which this component stamps whenever the progress is saved (every autosave period, on
// pause, quit and scene change), at the start that measured an absence and at a collect; an older
// save without it is measured from "dateTimeExit". The stamp never moves back: it is the latest of
// the stored stamp, the clock, and the stamp this run found plus the real seconds it has run. So a
// clock set back and forth pays nothing for the way back, and a session played on a clock behind
// the stamp still counts as present. A clock that went backwards, a future or unreadable
// timestamp pays nothing and says why in the log. Seconds shown but not yet collected are kept in
// "offlinePendingSeconds" and count with the next absence against the one cap, so a run killed
// before the collect pays them on the next start; a collect saves at once.
#include <cstdint>
#include <string>

#include "frame/StartOrder.h"
#include "platform/base/EmptyOnCopy.h"
#include "platform/base/StaticInstance.h"
#include "platform/scene/Component.h"
#include "platform/time/Routine.h"

namespace kg {
class GameObject;
class Text;
}  // namespace kg

class OfflineEarnings : public kg::Component {
  KG_COMPONENT(OfflineEarnings)

 public:
  static inline OfflineEarnings* Instance = nullptr;
  // The two keys of the save registry (SaveKeys) this component keeps.
  static constexpr const char* kUtcKey = "dateTimeExitUtc";
  static constexpr const char* kPendingKey = "offlinePendingSeconds";
  static constexpr int kMinSeconds = 60;
  static constexpr int kCapSeconds = 2 * 3600;
  // The tutorial's steps 1 to 3 are the first purchases; from step 4 on a player meets the popup.
  static constexpr int kFirstStepShown = 4;

  kg::GameObject* popup = nullptr;  // the HUD's popupOffline
  kg::Text* awayText = nullptr;     // "2h 13m"
  kg::Text* amountText = nullptr;   // the amount, short money text

  int secondsAway = 0;  // capped seconds the popup pays for
  double amount = 0;    // money of a single collect
  bool pending = false;

  // Whole seconds since 1970-01-01 00:00 UTC by the game's clock (kg::Clock, which the
  // headless host and tests may drive), less the device zone's offset from UTC.
  static int64_t UtcNowSeconds();
  // Seconds away by the store's timestamps; a refusal (future, unreadable) gives 0 and a log line.
  static int MeasureAway();

  void Collect();
  void CollectX2();
  // Writes "dateTimeExitUtc" as now (never earlier than the stored stamp), whenever the progress
  // can be saved.
  static void Stamp();

  // After the HUD has loaded the progress and the tutorial has set up its step.
  int ExecutionOrder() const override { return Rank(StartOrder::OfflineEarnings); }
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void Inspect(kg::FieldVisitor& v) override;

 private:
  void Pay(int factor);
  kg::Routine StampEvery(double seconds);
  kg::EmptyOnCopy<kg::RoutineHandle> stamping;  // a copy stamps nothing until it wakes
  // The readable stamp this run found (0: none) and the unscaled time it found it at.
  int64_t foundStamp = 0;
  double foundAt = 0;
  bool waitingVideo = false;
  bool videoSeen = false;  // the ad showed after Collect x2
  int closedFrames = 0;    // frames since it closed without its reward
  double videoAsked = 0;   // unscaled time of the request
  kg::StaticInstance<OfflineEarnings> instanceSlot{Instance};
};
