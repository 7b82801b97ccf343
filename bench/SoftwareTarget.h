#pragma once
// The window host's software path off-screen: SDL's software renderer on a surface of the
// window's own pixel format (RGB888, what an X11 window's surface is), whose pixels the painters
// write directly, at the size the window opens at.
#include <SDL.h>

#include <memory>

#include "host/sdl/Renderer.h"
#include "host/sdl/SdlHost.h"
#include "platform/scene/Engine.h"

namespace bench {

// A portrait display of 1080 x 1920 fits the window whole.
constexpr SDL_Point kPortraitWindow{1080, 1920};
// A 1920 x 1080 desktop with a 40-pixel panel and a window frame of 30 + 2 pixels.
inline SDL_Point DesktopWindow() {
  return kg::host::FitWindow({0, 0, 1920, 1040}, {2, 32});
}

class SoftwareTarget {
 public:
  explicit SoftwareTarget(SDL_Point size = kPortraitWindow, Uint32 format = SDL_PIXELFORMAT_RGB888)
      : size_(size),
        surface_(SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, format)),
        sdl_(SDL_CreateSoftwareRenderer(surface_)),
        renderer_(std::make_unique<kg::host::Renderer>(sdl_, surface_)) {}
  ~SoftwareTarget() {
    renderer_.reset();
    SDL_DestroyRenderer(sdl_);
    SDL_FreeSurface(surface_);
  }
  SoftwareTarget(const SoftwareTarget&) = delete;
  SoftwareTarget& operator=(const SoftwareTarget&) = delete;

  void Draw(const kg::Engine& e) {
    renderer_->Draw(e, size_.x, size_.y);
    SDL_RenderFlush(sdl_);
  }

 private:
  SDL_Point size_;
  SDL_Surface* surface_;
  SDL_Renderer* sdl_;
  std::unique_ptr<kg::host::Renderer> renderer_;
};

}  // namespace bench
