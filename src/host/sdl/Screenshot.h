#pragma once
// Pictures of exactly what a player sees, drawn off-screen with SDL's software renderer, so
// they need no display (headless runs, CI) and match the window pixel for pixel in layout.
// WriteScreenshot (host/draw/Screenshot.h) is defined here.
#include <SDL.h>

#include <memory>
#include <string>

#include "host/draw/Screenshot.h"

namespace kg {
class Engine;
}

namespace kg::host {

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The current frame as an ARGB8888 surface `width` pixels wide and `height` tall (0: of the
// canvas's aspect). Throws std::runtime_error naming the failing SDL call.
SurfacePtr RenderPicture(const Engine& engine, int width = kScreenshotWidth, int height = 0);

}  // namespace kg::host
