/*
 * Works out where a box sits in a rect and which points trace a rounded rect, with y growing
 * upwards, so an upper anchor measures down from yMax. Plain arithmetic without state; the outline
 * replaces whatever the caller's vector held.
 */
#include "host/draw/Geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kg::host {

namespace {

// Points per quarter circle: enough that a big panel's corner is smooth, few enough for a
// small icon to stay cheap.
int CornerSteps(float radiusPx) {
  return std::clamp(static_cast<int>(radiusPx / 3), 2, 10);
}

}  // namespace

Rect AnchoredRect(const Rect& rect, TextAnchor anchor, Vector2 size) {
  // Both axes start centred, so a case overrides only the axis its anchor moves. A size larger
  // than the rect is not cut: it overhangs.
  float x = rect.Center().x - size.x * 0.5f;
  float y = rect.Center().y - size.y * 0.5f;
  switch (anchor) {
    case TextAnchor::UpperLeft:
      x = rect.xMin();
      y = rect.yMax() - size.y;
      break;
    case TextAnchor::UpperCenter:
      y = rect.yMax() - size.y;
      break;
    case TextAnchor::MiddleLeft:
      x = rect.xMin();
      break;
    case TextAnchor::LowerCenter:
      y = rect.yMin();
      break;
    case TextAnchor::MiddleCenter:
      break;
  }
  return {x, y, size.x, size.y};
}

void RoundedRectPoints(const Rect& r, float radius, std::vector<Vector2>& out) {
  out.clear();
  radius = std::clamp(radius, 0.0f, std::min(r.width, r.height) * 0.5f);
  // Half the radius goes in: a radius of 24 gives 12 / 3 = 4 steps, so 5 points a corner and 20 in
  // all.
  const int steps = CornerSteps(radius * 0.5f);
  const Vector2 centers[4] = {{r.xMax() - radius, r.yMax() - radius},
                              {r.xMin() + radius, r.yMax() - radius},
                              {r.xMin() + radius, r.yMin() + radius},
                              {r.xMax() - radius, r.yMin() + radius}};
  for (int corner = 0; corner < 4; ++corner) {
    for (int i = 0; i <= steps; ++i) {
      const float a =
          (static_cast<float>(corner) + static_cast<float>(i) / static_cast<float>(steps)) *
          std::numbers::pi_v<float> * 0.5f;
      out.push_back(
          {centers[corner].x + std::cos(a) * radius, centers[corner].y + std::sin(a) * radius});
    }
  }
}

}  // namespace kg::host
