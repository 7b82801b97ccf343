#pragma once

#include "platform/scene/Component.h"

// A marker the scene data may carry on effects; it does nothing on its own.
class PEDestoryTimed : public kg::Component {
  KG_COMPONENT(PEDestoryTimed)
};
