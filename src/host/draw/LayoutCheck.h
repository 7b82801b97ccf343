#pragma once
// Checks a frame's interface the way a player looks at it:
//   off canvas  a shown element that is cut by, or parked beyond, the canvas edge;
//   text fit    a text that its rect forces below 80 % of its size, or set below the smallest
//               size a player can read at phone size;
//   covered     a text with something else drawn over it, a text running across the edge of a
//               picture beneath it with no backing of its own, and a control whose centre is
//               under another element;
//   pressed     a control whose pressed picture is its idle one (nothing answers the finger);
//   popup       an element drawn above a shown popup that is not part of it (the popup must
//               own the screen: its dimming lies over everything else);
//   contrast    with the frame's pixels: a text below 4.5:1 against the pixels around its
//               letters (3:1 for bold text of 24 canvas units and more); an outline of its
//               own counts as its backing;
//   bands       with the frame's pixels: a run of whole rows of bare background (the world's
//               backdrop or the letterbox bars, with nothing drawn on them) taller than 3 % of
//               the screen, or of whole columns wider than 3 % of it: the layout leaves part
//               of the phone unused.
// A full-canvas element that dims or takes the pointer (a popup's backdrop, an intro screen)
// is a layer: what lies below it is not judged; a shown ad covers everything. Elements that are
// meant to sit off the canvas (a page strip) or over others (a pointing hand) are named in the
// rules.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/Math.h"
#include "platform/base/Rect.h"

namespace kg {
class Engine;
class EventSystem;
class GameObject;
}  // namespace kg

namespace kg::host {

class TextMetrics;

struct LayoutProblem {
  std::string element;  // the object's path
  std::string what;
};

struct LayoutRules {
  std::vector<std::string> offCanvas;  // paths (and everything below them) allowed off canvas
  std::vector<std::string> overlays;   // paths (and below) allowed to cover other elements

  // Reads "offcanvas PATH" and "overlay PATH" lines; '#' starts a comment. Throws
  // std::runtime_error("FILE:LINE: reason") on anything else.
  static LayoutRules Parse(const std::string& text, const std::string& fileName);
};

// The smallest text size, in canvas units, that reads at phone size: the HUD's secondary labels.
inline constexpr float kSmallestText = 32;

// The frame as a player sees it: ARGB8888 pixels of a picture of the whole screen.
struct FramePixels {
  int width = 0, height = 0;
  int pitch = 0;  // pixels a row
  const uint32_t* argb = nullptr;
};

// The contrast ratio of two colours (1 ... 21), by their relative luminance.
float ContrastRatio(Color a, Color b);
// The smallest contrast a text needs against what lies behind it.
float NeededContrast(float sizeUnits, bool bold);

// The bands rule alone: each run of bare rows taller than `limit` of the picture's height, and
// of bare columns wider than `limit` of its width.
std::vector<LayoutProblem> BareBands(const FramePixels& pixels, float limit = 0.03f);

// `pixels` (may be null) enables the contrast and bands rules.
std::vector<LayoutProblem> CheckLayout(const EventSystem& events, TextMetrics& metrics,
                                       const LayoutRules& rules,
                                       const FramePixels* pixels = nullptr);

}  // namespace kg::host
