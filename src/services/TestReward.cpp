/*
 * Passes the test button's load and show requests to the live hub, doing nothing when there is
 * none.
 */
#include "services/TestReward.h"

#include "services/AdsBase.h"
#include "services/SdkBrimvelManager.h"

void TestReward::Start() {
  SdkBrimvelManager* hub = SdkBrimvelManager::Instance();
  if (hub && hub->adsBase()) hub->adsBase()->RequestRewardedVideo();
}

void TestReward::testReward() {
  if (SdkBrimvelManager* hub = SdkBrimvelManager::Instance()) hub->testReward();
}
