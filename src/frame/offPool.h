#pragma once

#include "platform/base/EmptyOnCopy.h"
#include "platform/scene/Component.h"

// Switches its object off 2 s after every activation.
class offPool : public kg::Component {
  KG_COMPONENT(offPool)

 public:
  void OnEnable() override;

 private:
  kg::Routine off();

  // Deactivating the object ends the routine; re-enabling only the component does not, so
  // the earlier countdown is stopped here before a new one starts. A copy has none.
  kg::EmptyOnCopy<kg::RoutineHandle> countdown;
};
