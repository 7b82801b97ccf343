#pragma once
// The browser's Painter: the same calls as the window host's (host/sdl/Painter.h), which the
// shared interface, world and figure painters make, drawn with Canvas 2D paths on the page's
// canvas. Reference space is the canvas's 1242 x 2208, origin bottom-left, y up; pixel space is
// the canvas's device pixels, y down.
#include <SDL.h>

#include <span>
#include <vector>

#include "host/draw/Viewport.h"
#include "platform/base/Math.h"
#include "platform/base/Rect.h"

namespace kg::host {

class Painter {
 public:
  explicit Painter(Viewport viewport) : viewport_(viewport) {}

  const Viewport& viewport() const { return viewport_; }

  void SetClip(const Rect& clip);
  void ClearClip();

  void FillRect(const Rect& r, Color c);
  void FillRoundedRect(const Rect& r, float radius, Color c);
  void FillEllipse(Vector2 center, float rx, float ry, Color c);
  void FillPolygon(std::span<const Vector2> points, Color c);
  // Pictures come already in their colour (SpriteCache, TextCache): `tint` adds only its alpha.
  void DrawTexture(SDL_Texture* texture, const Rect& r, Color tint, SDL_FRect uv = {0, 0, 1, 1});
  void DrawTexturePolygon(SDL_Texture* texture, const Rect& r, std::span<const Vector2> points,
                          Color tint);

  void FillPolygonPx(std::span<const SDL_FPoint> points, Color c);
  void FillCirclePx(SDL_FPoint center, float radius, Color c);
  void FillCapsulePx(SDL_FPoint a, SDL_FPoint b, float radius, Color c);
  // Corners top-left, top-right, bottom-right, bottom-left. Canvas 2D maps pictures only
  // affinely, so the fourth corner follows from the other three (the world's quads are
  // flat boards seen nearly square on, where the difference is under a pixel).
  void DrawTextureQuadPx(SDL_Texture* texture, const SDL_FPoint corners[4], Color tint);

 private:
  // Reference rect to a pixel rect (top-left corner, size).
  SDL_FRect ToPixelRect(const Rect& r) const;
  Viewport viewport_;
  bool clipped_ = false;
  std::vector<float> xy_;
};

}  // namespace kg::host
