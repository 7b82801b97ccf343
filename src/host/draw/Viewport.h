#pragma once
// Where the canvas's reference space (1242 x 2208, origin bottom-left, y up) lands on a target of
// pixels (y down), and the colour helpers every painter uses. Shared by the window's Painter and
// the browser's, so both map points and colours alike; it needs only SDL's value types.
#include <SDL.h>

#include "platform/base/Math.h"

namespace kg::host {

// Where the reference screen lands on the target, in target pixels.
struct Viewport {
  float x = 0, y = 0;  // top-left corner of the picture
  float scale = 1;     // target pixels per reference unit
  // The largest picture of the canvas's aspect that fits `width` x `height`, centred.
  static Viewport Fit(int width, int height);
  float width() const;
  float height() const;
  // Target pixel (y down) of a reference point, and back.
  SDL_FPoint ToPixel(Vector2 ref) const;
  Vector2 ToReference(float px, float py) const;
};

SDL_Color ToSdl(Color c);
Color Multiply(Color a, Color b);
Color Darker(Color c, float amount);  // amount 0 ... 1 towards black, alpha kept

}  // namespace kg::host
