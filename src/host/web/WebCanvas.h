#pragma once
// The browser's canvas: the contract drawn with Canvas 2D paths on the page's canvas. Pixel
// space is the canvas's device pixels, y down.
#include <span>
#include <vector>

#include "host/draw/Canvas.h"
#include "host/web/Picture.h"
#include "host/web/WebLayer.h"

namespace kg::host {

class WebCanvas final : public Canvas {
 public:
  // `layer`: what is known of the page's bottom layer, kept by the caller between frames (null:
  // no layer, the room is drawn every frame).
  explicit WebCanvas(Viewport viewport, WebLayer* layer = nullptr);

  void SetClip(const Rect& clip) override;
  void ClearClip() override;

  void FillRect(const Rect& r, Color c) override;
  void FillRoundedRect(const Rect& r, float radius, Color c) override;
  void FillEllipse(Vector2 center, float rx, float ry, Color c) override;
  void FillPolygon(std::span<const Vector2> points, Color c) override;
  // Pictures come already in their colour (WebSpriteCache, WebTextCache): `tint` adds only its
  // alpha.
  using Canvas::DrawTexture;
  void DrawTexture(const Picture* picture, const Rect& r, Color tint, UvRect uv) override;
  void DrawTexturePolygon(const Picture* picture, const Rect& r, std::span<const Vector2> points,
                          Color tint) override;

  void FillPolygonPx(std::span<const PointPx> points, Color c) override;
  void FillCirclePx(PointPx center, float radius, Color c) override;
  void FillCapsulePx(PointPx a, PointPx b, float radius, Color c) override;
  // Canvas 2D maps pictures only affinely, so the fourth corner follows from the other three
  // (the world's quads are flat boards seen nearly square on, where the difference is under a
  // pixel).
  void DrawTextureQuadPx(const Picture* picture, const PointPx corners[4], Color tint) override;

  // The layer is drawn straight into an offscreen canvas of the page and put on the page's
  // canvas with one copy, on the frame it is drawn and on every later frame while its key holds.
  bool BeginLayer(uint64_t key) override;
  void EndLayer() override;

 private:
  struct PixelRect {
    float x, y, w, h;
  };
  // Reference rect to a pixel rect (top-left corner, size).
  PixelRect ToPixelRect(const Rect& r) const;
  // Whether a shape within these pixel bounds would leave the canvas untouched (smoothed edges
  // reach a pixel past the bounds). A fight's crowd runs wide of the screen: a third of its
  // shapes were handed to the page for nothing.
  bool Outside(float x0, float y0, float x1, float y1) const;
  // The same for the points x, y, x, y ... of xy_ (at least one).
  bool OutsideAll(const std::vector<float>& xy) const;
  float width_ = 0, height_ = 0;  // the page's canvas
  bool clipped_ = false;
  // The clip set last, in whole canvas pixels (valid while clipped_).
  int clip_[4] = {0, 0, 0, 0};
  WebLayer* layer_ = nullptr;
  bool recording_ = false;
  uint64_t recordingKey_ = 0;
  std::vector<float> xy_;
};

}  // namespace kg::host
