#include "host/sdl/Screenshot.h"

#include <SDL_image.h>

#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "host/sdl/Renderer.h"
#include "platform/input/Input.h"

namespace kg::host {

SurfacePtr RenderPicture(const Engine& engine, int width) {
  if (width < 8 || width > 8192)
    throw std::invalid_argument("screenshot width " + std::to_string(width) +
                                " is outside 8 ... 8192");
  const int height = static_cast<int>(
      std::lround(static_cast<double>(width) * Screen::height() / Screen::width()));
  SurfacePtr surface(
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!surface)
    throw std::runtime_error(std::string("cannot make the screenshot surface: ") + SDL_GetError());
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface.get());
  if (!sdl)
    throw std::runtime_error(std::string("cannot start the software renderer: ") + SDL_GetError());
  {
    Renderer renderer(sdl, surface.get());
    renderer.Draw(engine, width, height);
    SDL_RenderFlush(sdl);
  }
  SDL_DestroyRenderer(sdl);
  return surface;
}

void WriteScreenshot(const Engine& engine, const std::string& file, int width) {
  SurfacePtr picture = RenderPicture(engine, width);
  const std::filesystem::path path(file);
  if (path.has_parent_path()) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
  }
  if (IMG_SavePNG(picture.get(), file.c_str()) != 0)
    throw std::runtime_error("cannot write the screenshot " + file + ": " + IMG_GetError() +
                             " (is the directory writable?)");
}

}  // namespace kg::host
