#pragma once
// Flat filled shapes and textures on an SDL renderer, in the canvas's reference space
// (1242 x 2208, origin bottom-left, y up) mapped to a letterboxed rectangle of the target.
// Everything is drawn as triangles, so the same code serves the window and the software
// renderer of the screenshots.
#include <SDL.h>

#include <span>
#include <vector>

#include "host/draw/Viewport.h"
#include "platform/base/Math.h"
#include "platform/base/Rect.h"

namespace kg::host {

class Painter {
 public:
  // `target`: the surface a software renderer draws into, when the caller has it; translucent
  // fills then blend straight into its pixels (may be null).
  Painter(SDL_Renderer* renderer, Viewport viewport, SDL_Surface* target = nullptr);

  SDL_Renderer* sdl() const { return renderer_; }
  const Viewport& viewport() const { return viewport_; }

  // Limits drawing to `clip` (reference space) until the next call; ClearClip draws anywhere
  // inside the picture.
  void SetClip(const Rect& clip);
  void ClearClip();

  // Reference-space shapes.
  void FillRect(const Rect& r, Color c);
  void FillRoundedRect(const Rect& r, float radius, Color c);
  void FillEllipse(Vector2 center, float rx, float ry, Color c);
  // A convex polygon, points in order (either winding).
  void FillPolygon(std::span<const Vector2> points, Color c);
  // `texture` stretched over `r`, tinted; `uv` selects the part of the texture (0..1, y down).
  void DrawTexture(SDL_Texture* texture, const Rect& r, Color tint, SDL_FRect uv = {0, 0, 1, 1});
  // The part of `texture` over `r` inside a convex polygon of reference points.
  void DrawTexturePolygon(SDL_Texture* texture, const Rect& r, std::span<const Vector2> points,
                          Color tint);

  // Pixel-space shapes (target pixels, y down), for the world's projected geometry.
  void FillPolygonPx(std::span<const SDL_FPoint> points, Color c);
  void FillCirclePx(SDL_FPoint center, float radius, Color c);
  // A limb: a thick segment with round ends.
  void FillCapsulePx(SDL_FPoint a, SDL_FPoint b, float radius, Color c);
  void DrawTextureQuadPx(SDL_Texture* texture, const SDL_FPoint corners[4], Color tint);

 private:
  void Fan(std::span<const SDL_FPoint> px, SDL_Color color, SDL_Texture* texture,
           std::span<const SDL_FPoint> uv);
  // A convex polygon as one row of pixels per scanline: the software renderer fills rects
  // many times faster than it rasterises triangles.
  void Spans(std::span<const SDL_FPoint> px, SDL_Color color);
  // Opaque fills skip blending: the software renderer blends every pixel even at full alpha.
  void SetDrawColor(SDL_Color c);
  // Fills (or blends, when translucent) rows of pixels straight into `target_`, within the
  // clip; false when there is no target (then the renderer does it).
  bool BlendRows(std::span<const SDL_FRect> rows, SDL_Color c);

  SDL_Renderer* renderer_;
  Viewport viewport_;
  bool software_ = false;
  SDL_Surface* target_ = nullptr;  // ARGB8888 or RGB888 only
  SDL_Rect clip_{0, 0, 0, 0};
  std::vector<SDL_FRect> rows_;
  std::vector<float> left_, right_;   // Spans: each row's outermost edge crossings
  std::vector<SDL_Vertex> vertices_;  // reused for every fan
  std::vector<int> indices_;
  std::vector<SDL_FPoint> scratch_;
  std::vector<SDL_FPoint> scratchUv_;
  std::vector<Vector2> scratchRef_;
};

}  // namespace kg::host
