#pragma once
// What the painters draw on: flat filled shapes and pictures in canvas units (Screen's size,
// origin bottom-left, y up) mapped by the viewport onto the target (with bars only where the
// canvas stops growing), and the same shapes straight in target pixels (y down) for the world's
// projected geometry. Each host implements it on its own backend (SDL's renderers, the page's
// Canvas 2D); the painters know only this, so the window, the screenshots and the browser draw
// alike.
//
// Colours are straight (not premultiplied) and every fill blends over what is there, by its
// alpha; a fully transparent fill draws nothing, and so does a null picture.
#include <cstdint>
#include <span>

#include "host/draw/Viewport.h"
#include "platform/base/Math.h"
#include "platform/base/Rect.h"

namespace kg::host {

// A picture a backend made and keeps (a rasterised sprite, a set text): see SpriteCache and
// TextCache. Each backend defines it; the painters only hand it back to the canvas.
class Picture;

// The part of a picture to draw, as shares of its size (0 ... 1, y down).
struct UvRect {
  float x = 0, y = 0, w = 1, h = 1;
};

class Canvas {
 public:
  explicit Canvas(Viewport viewport) : viewport_(viewport) {}
  virtual ~Canvas() = default;
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  const Viewport& viewport() const { return viewport_; }

  // Limits drawing to `clip` (reference space) until the next call; ClearClip draws anywhere
  // inside the picture.
  virtual void SetClip(const Rect& clip) = 0;
  virtual void ClearClip() = 0;

  // Reference-space shapes.
  virtual void FillRect(const Rect& r, Color c) = 0;
  virtual void FillRoundedRect(const Rect& r, float radius, Color c) = 0;
  virtual void FillEllipse(Vector2 center, float rx, float ry, Color c) = 0;
  // A convex polygon, points in order (either winding).
  virtual void FillPolygon(std::span<const Vector2> points, Color c) = 0;
  // `picture` stretched over `r`, tinted; `uv` selects the part of it.
  virtual void DrawTexture(const Picture* picture, const Rect& r, Color tint, UvRect uv) = 0;
  void DrawTexture(const Picture* picture, const Rect& r, Color tint) {
    DrawTexture(picture, r, tint, UvRect{});
  }
  // The part of `picture` over `r` inside a convex polygon of reference points.
  virtual void DrawTexturePolygon(const Picture* picture, const Rect& r,
                                  std::span<const Vector2> points, Color tint) = 0;

  // Pixel-space shapes (target pixels, y down), for the world's projected geometry.
  virtual void FillPolygonPx(std::span<const PointPx> points, Color c) = 0;
  virtual void FillCirclePx(PointPx center, float radius, Color c) = 0;
  // A limb: a thick segment with round ends.
  virtual void FillCapsulePx(PointPx a, PointPx b, float radius, Color c) = 0;
  // Corners top-left, top-right, bottom-right, bottom-left.
  virtual void DrawTextureQuadPx(const Picture* picture, const PointPx corners[4], Color tint) = 0;

  // The bottom layer of the picture, for drawing that rarely changes (the room behind the
  // figures): it must start with an opaque fill of the whole canvas. BeginLayer(key) returns
  // true when the caller is to draw it, then call EndLayer; false when the canvas put back the
  // layer it kept for the same `key` (which must change whenever anything in the layer would
  // draw differently) and the caller skips it. A canvas that keeps no layers always says draw.
  virtual bool BeginLayer(uint64_t /*key*/) { return true; }
  virtual void EndLayer() {}

 protected:
  Viewport viewport_;
};

}  // namespace kg::host
