#pragma once

#include <cstdint>

#include "platform/scene/Component.h"

namespace kg {
class Button;
class Image;
class Text;
}  // namespace kg

// A client's timed reward button: counts down from the last claim (hours:minutes:seconds),
// then offers "Claim". A claim pays the larger of rewardMPS x rewardCD of the client's reward row
// and a sixth of the wait's earnings at the gym's current pay (at least five minutes of it), so a
// claim stays worth the wait as the gym grows; it stores the claim time under "LastClaim"+N,
// saves, and starts the countdown again. cashText shows what a claim would pay now.
class ClientRewardController : public kg::Component {
  KG_COMPONENT(ClientRewardController)

 public:
  kg::Text* rewardTxt = nullptr;
  kg::Image* rewardImgFill = nullptr;  // no step drives it
  kg::Button* rewardBtn = nullptr;     // usable only while the reward is ready
  bool canStart = false;               // set by setupInfo; the countdown waits for it
  kg::Text* cashText = nullptr;        // shows the amount a claim pays (scene data)

  // _timeWait in seconds. Call before the component first runs (the scene builder does), so
  // the first run reads this client's claim key.
  void setupInfo(float _timeWait, int _clientID);
  bool isRewardReady() const;
  void rewardClaim();
  // What a claim pays now; 0 without this client's reward row.
  double ClaimAmount() const;
  static constexpr double kIncomeSecondsMin = 300;

  int ClientID() const { return clientID; }

  void Start() override;
  void Update() override;
  void Inspect(kg::FieldVisitor& v) override;

 private:
  // Milliseconds since the last claim; a claim later than now (the clock set back) counts as now.
  uint64_t elapsedMilliseconds() const;

  float timeWait = 0;       // milliseconds
  double shownAmount = -1;  // what cashText was last written from
  int clientID = 0;
  uint64_t lastClaim = 0;  // 100-ns ticks of the local clock since the start of year 1
  int lastUnlockedClient = 0;
};
