#pragma once
// One frame of what a player sees, on the page's canvas: the letterbox bars, the world through
// the main camera, the interface in draw order, and a full-screen ad while one shows; the same
// painters as the window host's Renderer, over the browser's canvas and caches.
#include "host/web/WebCanvas.h"
#include "host/web/WebSpriteCache.h"
#include "host/web/WebTextCache.h"

namespace kg {
class Engine;
}

namespace kg::host {

class WebRenderer {
 public:
  // Draws the whole canvas, `width` x `height` device pixels.
  void Draw(const Engine& engine, int width, int height);
  const Viewport& viewport() const { return viewport_; }

  static constexpr Color kLetterbox{0.1f, 0.1f, 0.16f, 1};

 private:
  WebSpriteCache sprites_;
  WebTextCache texts_;
  WebLayer layer_;  // the room, kept between frames
  Viewport viewport_;
};

}  // namespace kg::host
