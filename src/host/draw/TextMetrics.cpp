#include "host/draw/TextMetrics.h"

#include "host/draw/TextFonts.h"

namespace kg::host {

bool TextMetrics::ready() const {
  return fonts_.ready();
}

TextFit TextMetrics::Fit(const std::string& text, float size, bool bold, Vector2 box) {
  // Wrapping depends on the width only, so any alignment measures alike.
  return FitText(fonts_, text, size, bold, TextAnchor::MiddleCenter, box.x, box.y);
}

}  // namespace kg::host
