#include "services/FbManager.h"

#include "platform/sdk/Services.h"

void FbManager::InitalizeFacebook() {
  kg::SocialSdk& social = kg::Services::Social();
  if (social.IsInitialized()) {
    social.ActivateApp();
    return;
  }
  // Looked up again when the callback runs: the service may have been replaced in between.
  social.Init([] { kg::Services::Social().ActivateApp(); });
}

void FbManager::LogLevel_achievedEvent() {
  kg::Services::Social().LogAppEvent("level_achieved");
}

void FbManager::LogUnlocked_unitEvent() {
  kg::Services::Social().LogAppEvent("unlocked_unit");
}

void FbManager::LogRewarded_shownEvent() {
  kg::Services::Social().LogAppEvent("rewarded_shown");
}
