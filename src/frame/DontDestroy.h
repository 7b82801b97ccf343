#pragma once

#include "platform/scene/Component.h"

// Keeps its object across scene loads, once: the copy that arrives with a reloaded scene (or a
// second carrier in the same scene) sees an earlier one alive and destroys its own object.
// Objects that must all persist carry DontDestroyV2 instead.
class DontDestroy : public kg::Component {
  KG_COMPONENT(DontDestroy)

 public:
  void Awake() override;
};
