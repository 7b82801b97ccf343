#pragma once

#include "platform/scene/Component.h"

// The other loader the loading scene may carry: loads the game scene (build index 1)
// asynchronously 2 s after it first runs.
class LoadingController : public kg::Component {
  KG_COMPONENT(LoadingController)

 public:
  void Start() override;

 private:
  kg::Routine delayLoadScene();
};
