#pragma once
// An axis-aligned rectangle in screen space (canvas units, origin bottom-left, y up).
// `x`, `y` are the lower-left corner; a width or height of 0 or less is empty.
#include <algorithm>

#include "platform/base/Math.h"

namespace kg {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  static constexpr Rect FromCenter(Vector2 center, Vector2 size) {
    return {center.x - size.x * 0.5f, center.y - size.y * 0.5f, size.x, size.y};
  }
  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  constexpr bool empty() const { return !(width > 0) || !(height > 0); }
  // Half-open, so a point on the edge two neighbours share belongs to exactly one of them.
  constexpr bool Contains(Vector2 p) const {
    return !empty() && p.x >= x && p.x < xMax() && p.y >= y && p.y < yMax();
  }
  // The overlap; empty (zero size at the nearer corner) when they do not meet.
  constexpr Rect Intersect(const Rect& o) const {
    const float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    const float x1 = std::min(xMax(), o.xMax()), y1 = std::min(yMax(), o.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  constexpr bool operator==(const Rect&) const = default;
};

}  // namespace kg
