#pragma once
// Keeps the upgrade pages a screen's width apart along their strip when the screen changes
// shape while the gym is open (a window or a browser tab resized wider): no neighbour page
// shows at the sides, the page on screen stays in the middle, and the tabs still mark it.
#include <vector>

#include "platform/scene/Component.h"

namespace kg {
class GameObject;
}
class PageTabs;

namespace content {

class PageSpacer : public kg::Component {
  KG_COMPONENT(PageSpacer)
 public:
  kg::GameObject* strip = nullptr;  // its children are the pages, in order
  PageTabs* tabs = nullptr;         // may be null
  float spacing = 1242;             // the spacing the pages have now

  void Update() override;
  void Inspect(kg::FieldVisitor& v) override;
};

}  // namespace content
