#pragma once
// The canvas on an SDL renderer. Everything is drawn as triangles, so the same code serves the
// window and the software renderer of the screenshots.
#include <SDL.h>

#include <span>
#include <vector>

#include "host/draw/Canvas.h"
#include "host/sdl/Picture.h"
#include "host/sdl/SdlLayer.h"

namespace kg::host {

inline SDL_Color ToSdl(Color c) {
  const Rgba8 v = ToRgba8(c);
  return {v.r, v.g, v.b, v.a};
}

class SdlCanvas final : public Canvas {
 public:
  // `target`: the surface a software renderer draws into, when the caller has it; translucent
  // fills then blend straight into its pixels (may be null). `layer`: where the bottom layer is
  // kept between frames; it is kept only with a target (both may be null).
  SdlCanvas(SDL_Renderer* renderer, Viewport viewport, SDL_Surface* target = nullptr,
            SdlLayer* layer = nullptr);

  SDL_Renderer* sdl() const { return renderer_; }

  void SetClip(const Rect& clip) override;
  void ClearClip() override;

  void FillRect(const Rect& r, Color c) override;
  void FillRoundedRect(const Rect& r, float radius, Color c) override;
  void FillEllipse(Vector2 center, float rx, float ry, Color c) override;
  void FillPolygon(std::span<const Vector2> points, Color c) override;
  using Canvas::DrawTexture;
  void DrawTexture(const Picture* picture, const Rect& r, Color tint, UvRect uv) override;
  void DrawTexturePolygon(const Picture* picture, const Rect& r, std::span<const Vector2> points,
                          Color tint) override;

  void FillPolygonPx(std::span<const PointPx> points, Color c) override;
  void FillCirclePx(PointPx center, float radius, Color c) override;
  void FillCapsulePx(PointPx a, PointPx b, float radius, Color c) override;
  void DrawTextureQuadPx(const Picture* picture, const PointPx corners[4], Color tint) override;

  // The layer is the target's pixels copied once drawn and copied back while the key holds:
  // the same pixels as drawing it, for a copy of the surface.
  bool BeginLayer(uint64_t key) override;
  void EndLayer() override;

 private:
  void Fan(std::span<const PointPx> px, SDL_Color color, SDL_Texture* texture,
           std::span<const SDL_FPoint> uv);
  // A convex polygon as one row of pixels per scanline: the software renderer fills rects
  // many times faster than it rasterises triangles.
  void Spans(std::span<const PointPx> px, SDL_Color color);
  // Opaque fills skip blending: the software renderer blends every pixel even at full alpha.
  void SetDrawColor(SDL_Color c);
  // Fills (or blends, when translucent) rows of pixels straight into `target_`, within the
  // clip; false when there is no target (then the renderer does it).
  bool BlendRows(std::span<const SDL_FRect> rows, SDL_Color c);
  // A picture's pixels mapped onto a parallelogram (corners TL, TR, BR, BL) straight into
  // `target_`, nearest texel, blended by alpha; false when it cannot (the renderer then draws).
  bool MapQuad(const Picture& picture, const PointPx corners[4], SDL_Color tint);
  // The picture's texture, made from its kept pixels the first time one is needed.
  SDL_Texture* TextureOf(const Picture* picture);

  SDL_Renderer* renderer_;
  bool software_ = false;
  SDL_Surface* target_ = nullptr;  // ARGB8888 or RGB888 only
  SdlLayer* layer_ = nullptr;
  bool recording_ = false;
  uint64_t recordingKey_ = 0;
  SDL_Rect clip_{0, 0, 0, 0};
  std::vector<SDL_FRect> rows_;
  std::vector<float> left_, right_;   // Spans: each row's outermost edge crossings
  std::vector<SDL_Vertex> vertices_;  // reused for every fan
  std::vector<int> indices_;
  std::vector<PointPx> scratch_;
  std::vector<SDL_FPoint> scratchUv_;
  std::vector<Vector2> scratchRef_;
};

}  // namespace kg::host
