/*
 * Derives a page index from the strip's local x, then gives each tab its sprite by comparing its
 * index with that page.
 */
#include "ui/PageTabs.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/ui/Widgets.h"

int PageTabs::ShownPage() const {
  // Written as !(x > 0) so that a NaN spacing is turned away too.
  if (!strip || tabs.empty() || !(pageSpacing > 0)) return 0;
  const float at = -strip->transform().localPosition().x / pageSpacing;
  // With a spacing of 1242, x = -1900 gives about 1.53, so page 2. lround has no defined result
  // for NaN or infinity, hence page 0.
  const long page = std::isfinite(at) ? std::lround(at) : 0;
  return static_cast<int>(std::clamp<long>(page, 0, static_cast<long>(tabs.size()) - 1));
}

void PageTabs::Update() {
  const int shown = ShownPage();
  for (size_t i = 0; i < tabs.size(); ++i)
    if (tabs[i]) tabs[i]->sprite = static_cast<int>(i) == shown ? selectedSprite : unselectedSprite;
}

void PageTabs::Inspect(kg::FieldVisitor& v) {
  v.Field("strip", strip);
  v.Field("pageSpacing", pageSpacing);
  v.Field("selectedSprite", selectedSprite);
  v.Field("unselectedSprite", unselectedSprite);
}
