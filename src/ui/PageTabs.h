#pragma once
// Shows which tab's page a sliding strip of pages has on screen: the tab of the page nearest
// the canvas centre gets the selected look, the others the plain one. A look only: the tabs'
// own clicks move the strip.
#include <string>
#include <vector>

#include "platform/base/FieldVisitor.h"
#include "platform/scene/Component.h"

namespace kg {
class GameObject;
class Image;
}  // namespace kg

class PageTabs : public kg::Component {
  KG_COMPONENT(PageTabs)

 public:
  kg::GameObject* strip = nullptr;  // its local X is -pageSpacing * the page shown
  float pageSpacing = 1242;
  std::vector<kg::Image*> tabs;  // in page order
  std::string selectedSprite;
  std::string unselectedSprite;

  void Update() override;
  // The page the strip shows now, 0 .. tabs.size() - 1.
  int ShownPage() const;
  void Inspect(kg::FieldVisitor& v) override;
};
