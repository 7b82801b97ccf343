#pragma once
// Reference-space geometry the painters and the layout check share: where a text of a given size
// sits in its rect, and the outline of a rounded rectangle.
#include <vector>

#include "platform/base/Math.h"
#include "platform/base/Rect.h"
#include "platform/ui/Widgets.h"

namespace kg::host {

// The box of `size` placed in `rect` as `anchor` places a text.
Rect AnchoredRect(const Rect& rect, TextAnchor anchor, Vector2 size);

// The outline of a rounded rectangle, counter-clockwise from the top-right corner, for fills
// that must follow it (radial fill).
void RoundedRectPoints(const Rect& r, float radius, std::vector<Vector2>& out);

}  // namespace kg::host
