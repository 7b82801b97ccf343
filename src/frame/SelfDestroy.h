#pragma once

#include "platform/scene/Component.h"

// Destroys its object 2 s after it first runs.
class SelfDestroy : public kg::Component {
  KG_COMPONENT(SelfDestroy)

 public:
  void Start() override;
};
