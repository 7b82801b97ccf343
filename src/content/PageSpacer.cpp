#include "content/PageSpacer.h"

#include "platform/base/FieldVisitor.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "ui/PageTabs.h"

namespace content {

void PageSpacer::Update() {
  const float wanted = kg::Screen::width();
  if (!strip || !(spacing > 0) || wanted == spacing) return;
  const float k = wanted / spacing;
  for (kg::GameObject* page : strip->children()) {
    const kg::Vector3 p = page->transform().localPosition();
    page->transform().SetLocalPosition({p.x * k, p.y, p.z});
  }
  // The strip by the same factor: the page in the middle stays there (a slide under way ends
  // where it was going only on its next tab).
  const kg::Vector3 s = strip->transform().localPosition();
  strip->transform().SetLocalPosition({s.x * k, s.y, s.z});
  if (tabs) tabs->pageSpacing = wanted;
  spacing = wanted;
}

void PageSpacer::Inspect(kg::FieldVisitor& v) {
  v.Field("strip", strip);
  v.Field("spacing", spacing);
}

}  // namespace content
