#pragma once
// Lets the on/off toggle of its object show one of two objects: on shows Menu, off shows Panel.
#include "platform/base/FieldVisitor.h"
#include "platform/scene/Component.h"

namespace kg {
class GameObject;
}

class SwitchPanels : public kg::Component {
  KG_COMPONENT(SwitchPanels)

 public:
  kg::GameObject* Menu = nullptr;   // scene data
  kg::GameObject* Panel = nullptr;  // scene data

  // Registers OnToggleClick on the Toggle of this object ("SwitchPanels.OnToggleClick").
  void Awake() override;
  void OnToggleClick(bool isActive);
  void Inspect(kg::FieldVisitor& v) override;
};
