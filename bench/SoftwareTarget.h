#pragma once
// A software renderer drawing into a window-sized surface, as the window host's fallback does:
// the drawing half of the window-frame benchmarks.
#include <SDL.h>

#include <memory>

#include "host/sdl/Renderer.h"
#include "platform/scene/Engine.h"

namespace bench {

constexpr int kWindowWidth = 621, kWindowHeight = 1104;

class SoftwareTarget {
 public:
  SoftwareTarget()
      : surface_(SDL_CreateRGBSurfaceWithFormat(0, kWindowWidth, kWindowHeight, 32,
                                                SDL_PIXELFORMAT_ARGB8888)),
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
    renderer_->Draw(e, kWindowWidth, kWindowHeight);
    SDL_RenderFlush(sdl_);
  }

 private:
  SDL_Surface* surface_;
  SDL_Renderer* sdl_;
  std::unique_ptr<kg::host::Renderer> renderer_;
};

}  // namespace bench
