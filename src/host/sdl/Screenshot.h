#pragma once
// Pictures of exactly what a player sees, drawn off-screen with SDL's software renderer, so
// they need no display (headless runs, CI) and match the window pixel for pixel in layout.
#include <SDL.h>

#include <memory>
#include <string>

namespace kg {
class Engine;
}

namespace kg::host {

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The default picture width: the window's default size, half the canvas.
inline constexpr int kScreenshotWidth = 621;

// The current frame as an ARGB8888 surface `width` pixels wide, of the canvas's aspect.
// Throws std::runtime_error naming the failing SDL call.
SurfacePtr RenderPicture(const Engine& engine, int width = kScreenshotWidth);
// Writes it as a PNG, through a temporary beside the file renamed over it. Only a regular file
// or a new name is written; throws std::runtime_error naming the file and the cause otherwise,
// and when it cannot be written (a full disk, a directory that cannot be made).
void WriteScreenshot(const Engine& engine, const std::string& file, int width = kScreenshotWidth);

}  // namespace kg::host
