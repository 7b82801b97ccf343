#pragma once

#include "platform/scene/Component.h"

// Keeps its object across scene loads, with no duplicate check.
class DontDestroyV2 : public kg::Component {
  KG_COMPONENT(DontDestroyV2)

 public:
  void Awake() override;
};
