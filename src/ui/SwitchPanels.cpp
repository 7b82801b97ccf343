/*
 * Awake binds the Toggle on the same object to OnToggleClick, which then puts Menu and Panel in
 * opposite states at each value change. Nothing is switched in Awake itself, so until the first
 * change both objects stay as they were.
 */
#include "ui/SwitchPanels.h"

#include <string>

#include "platform/base/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Widgets.h"

namespace {
// Awake finds copied bindings by this text, so it must equal the label they were added under.
constexpr const char* kLabel = "SwitchPanels.OnToggleClick";
}  // namespace

void SwitchPanels::Awake() {
  auto* toggle = gameObject()->GetComponent<kg::Toggle>();
  if (!toggle) {
    kg::Log::Error("SwitchPanels on '" + gameObject()->Path() +
                   "': no Toggle on the object to listen to (add one beside it)");
    return;
  }
  // A toggle copied from a template carries the template's binding, which would switch the
  // template's panels: exactly one binding, to this component, is left.
  auto kept = toggle->onValueChanged.bindings();
  // Bindings under other labels are kept and added back in their old order, ahead of this one.
  std::erase_if(kept, [](const auto& b) { return b.label == kLabel; });
  toggle->onValueChanged.RemoveAll();
  for (auto& b : kept) toggle->onValueChanged.Add(b.label, b.call);
  toggle->onValueChanged.Add(kLabel, [this](bool isActive) { OnToggleClick(isActive); });
}

void SwitchPanels::OnToggleClick(bool isActive) {
  // An unset object is logged by name and the other one is still switched.
  auto show = [this](kg::GameObject* go, bool on, const char* name) {
    if (go) {
      go->SetActive(on);
    } else {
      kg::Log::Error("SwitchPanels on '" + gameObject()->Path() + "': " + name +
                     " is not set (the scene data must name it)");
    }
  };
  show(Menu, isActive, "Menu");
  show(Panel, !isActive, "Panel");
}

void SwitchPanels::Inspect(kg::FieldVisitor& v) {
  v.Field("Menu", Menu);
  v.Field("Panel", Panel);
}
