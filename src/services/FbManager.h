#pragma once

#include "platform/scene/Component.h"

// The social SDK's app activation and app events. The hub makes one as a plain object.
class FbManager : public kg::Component {
  KG_COMPONENT(FbManager)

 public:
  // Activates the app now when the SDK is ready, else once its initialisation completes.
  void InitalizeFacebook();
  void LogLevel_achievedEvent();
  void LogUnlocked_unitEvent();
  void LogRewarded_shownEvent();
};
