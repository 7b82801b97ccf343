#pragma once
// The one rule for fitting a text in its box, which every host sets its texts by and the
// layout check measures by: one line when it fits, a title a little too wide set a little
// smaller on one line rather than broken in two, else wrapped at spaces from the asked size
// down (the first size that fits wins), and last one line as small as it takes, never below a
// fifth of the size, where it could not be read. The fonts' measures come from the backend.
#include <string>
#include <vector>

#include "host/draw/TextFonts.h"

namespace kg::host {

struct TextFit {
  int px = 0;            // the size it is set at, whole pixels; 0: not set at all
  float scale = 1;       // the size it is set at, as a share of the asked size
  bool wrapped = false;  // wrapped to the box's width (else on one line)
  Vector2 ink;           // width and height of the set text, pixels
};

// `sizePx` and the box in target pixels (the layout check passes canvas units: pixels of a
// full-size canvas).
TextFit FitText(TextFonts& fonts, const std::string& text, float sizePx, bool bold,
                TextAnchor alignment, float boxWidthPx, float boxHeightPx);

// The lines of `text` wrapped greedily at spaces to `width` (and at its line breaks), for a
// backend whose fonts do not wrap by themselves: as many words on a line as fit, and a word
// wider than the line alone on its line.
std::vector<std::string> WrapAtSpaces(TextFonts& fonts, const std::string& text, int px, bool bold,
                                      int width);

}  // namespace kg::host
