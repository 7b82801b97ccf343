#pragma once
// How a sprite name is drawn: the interface's frames (panels, buttons, tabs, bars) in code, every
// other name from its SVG file. One table for the window host and the browser, so a look added
// here shows the same in both.
#include <string_view>

#include "platform/base/Math.h"

namespace kg::host {

enum class SpriteKind {
  Plain,    // a filled rectangle
  Rounded,  // a rounded rectangle, corner radius = radius x the shorter side
  Pill,     // fully rounded ends (bars)
  Button,   // a rounded face on a darker lip, with a soft highlight
  Circle,   // an ellipse filling the rect
  Svg,      // the sprite's SVG file (assets/sprites/NAME.svg, or sprites/ beside the web page)
};

struct SpriteLook {
  SpriteKind kind = SpriteKind::Plain;
  Color base = Color::white();  // multiplied by the element's colour
  float radius = 0;
};

// The look drawn in code for `name`; nullptr for a name that is a file (or unknown).
const SpriteLook* DrawnLook(std::string_view name);

}  // namespace kg::host
