#pragma once
// One frame of what a player sees, on any SDL renderer (the window's, or the software renderer
// of a screenshot): the letterbox bars, the world through the main camera, the interface in
// draw order, and a full-screen ad while one is showing (AdOverlay). The caches live as long as the
// Renderer, so keep one per SDL renderer.
#include <SDL.h>

#include <memory>

#include "host/sdl/SdlCanvas.h"
#include "host/sdl/SdlSpriteCache.h"
#include "host/sdl/SdlTextCache.h"
#include "platform/base/Rect.h"

namespace kg {
class Engine;
}

namespace kg::host {

class Renderer {
 public:
  // `target`: the surface a software renderer draws into, if the caller made it (faster
  // translucent fills); may be null.
  explicit Renderer(SDL_Renderer* renderer, SDL_Surface* target = nullptr);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Draws the whole target, `width` x `height` pixels, and ends the caches' frame. Does not
  // present.
  void Draw(const Engine& engine, int width, int height);
  // The surface the software renderer draws into now (the window's is made again on a resize).
  void SetTarget(SDL_Surface* target) { target_ = target; }
  // Where the last Draw put the canvas (for mapping the pointer).
  const Viewport& viewport() const { return viewport_; }

  static constexpr Color kLetterbox{0.1f, 0.1f, 0.16f, 1};

 private:
  SDL_Renderer* renderer_;
  SDL_Surface* target_;
  SdlSpriteCache sprites_;
  SdlTextCache texts_;
  Viewport viewport_;
};

}  // namespace kg::host
