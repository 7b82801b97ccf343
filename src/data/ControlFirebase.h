#pragma once

#include "platform/scene/Component.h"

// A marker of the game scene with no fields and no behaviour.
class ControlFirebase : public kg::Component {
  KG_COMPONENT(ControlFirebase)
};
