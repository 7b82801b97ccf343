#include "host/web/WebCanvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "host/web/PageCanvas.h"

namespace kg::host {

namespace {

// Canvas 2D takes any float; the game's colours may overshoot in a tween.
float Unit(float v) {
  return v > 0 ? std::min(v, 1.0f) : 0.0f;
}

uint32_t Byte(float v) {
  return static_cast<uint32_t>(std::lround(static_cast<double>(Unit(v)) * 255.0));
}

// 0xRRGGBBAA, each channel rounded to the nearest of 256 steps.
uint32_t Packed(Color c) {
  return (Byte(c.r) << 24) | (Byte(c.g) << 16) | (Byte(c.b) << 8) | Byte(c.a);
}

// How far (in pixels) a picture's drawn size may be from its own to be drawn at its own: a text
// set at a whole pixel size for a fractional one is within half a pixel a line.
constexpr float kOwnSize = 0.75f;

// How far a turned picture's sides may be from its own (a share of them) to be drawn unfiltered.
// The browser filters a turned picture at several times the cost of one drawn square on (a
// fight's figures are about fifty of them, each made near the size it is drawn at); at its own
// size its nearest pixel is the one filtering would weigh most, and a figure's flat colours and
// thick outlines show no steps where a row in ten is left out or doubled.
constexpr float kTurnedOwnSize = 0.12f;

bool NearOwnSize(float drawn, int own) {
  return std::fabs(drawn - static_cast<float>(own)) <= kTurnedOwnSize * static_cast<float>(own);
}

bool Visible(Color c) {
  return c.a > 0.002f;
}

}  // namespace

WebCanvas::WebCanvas(Viewport viewport, WebLayer* layer)
    : Canvas(viewport),
      width_(static_cast<float>(kg_canvas_width())),
      height_(static_cast<float>(kg_canvas_height())),
      layer_(layer) {}

bool WebCanvas::OutsideAll(const std::vector<float>& xy) const {
  float x0 = xy[0], x1 = xy[0], y0 = xy[1], y1 = xy[1];
  for (size_t i = 2; i + 1 < xy.size(); i += 2) {
    x0 = std::min(x0, xy[i]);
    x1 = std::max(x1, xy[i]);
    y0 = std::min(y0, xy[i + 1]);
    y1 = std::max(y1, xy[i + 1]);
  }
  return Outside(x0, y0, x1, y1);
}

bool WebCanvas::Outside(float x0, float y0, float x1, float y1) const {
  constexpr float kEdge = 1;
  return x1 < -kEdge || y1 < -kEdge || x0 > width_ + kEdge || y0 > height_ + kEdge;
}

WebCanvas::PixelRect WebCanvas::ToPixelRect(const Rect& r) const {
  const PointPx tl = viewport_.ToPixel({r.xMin(), r.yMax()});
  return {tl.x, tl.y, r.width * viewport_.scale, r.height * viewport_.scale};
}

void WebCanvas::SetClip(const Rect& clip) {
  // Whole pixels, grown outwards as the window host's clip: a clip on pixel edges stays a plain
  // rectangle for the browser, where a fractional one made it blend every shape it clipped
  // through a coverage mask.
  const PointPx tl = viewport_.ToPixel({clip.xMin(), clip.yMax()});
  const PointPx br = viewport_.ToPixel({clip.xMax(), clip.yMin()});
  const int x = static_cast<int>(std::floor(tl.x)), y = static_cast<int>(std::floor(tl.y));
  const int w = std::max(0, static_cast<int>(std::ceil(br.x)) - x);
  const int h = std::max(0, static_cast<int>(std::ceil(br.y)) - y);
  if (clipped_ && clip_[0] == x && clip_[1] == y && clip_[2] == w && clip_[3] == h) return;
  kg_canvas_clip(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                 static_cast<float>(h));
  clip_[0] = x;
  clip_[1] = y;
  clip_[2] = w;
  clip_[3] = h;
  clipped_ = true;
}

void WebCanvas::ClearClip() {
  if (clipped_) kg_canvas_unclip();
  clipped_ = false;
}

bool WebCanvas::BeginLayer(uint64_t key) {
  recording_ = false;
  if (!layer_) return true;
  ClearClip();
  const int w = kg_canvas_width(), h = kg_canvas_height();
  if (layer_->valid && layer_->key == key && layer_->width == w && layer_->height == h) {
    kg_canvas_layer_put();
    return false;
  }
  recording_ = layer_->lastAsked == key;
  recordingKey_ = key;
  layer_->lastAsked = key;
  if (recording_) {
    layer_->valid = false;
    kg_canvas_layer_record();
  }
  return true;
}

void WebCanvas::EndLayer() {
  if (!recording_) return;
  recording_ = false;
  ClearClip();
  kg_canvas_layer_end();
  layer_->key = recordingKey_;
  layer_->width = kg_canvas_width();
  layer_->height = kg_canvas_height();
  layer_->valid = true;
}

void WebCanvas::FillRect(const Rect& r, Color c) {
  if (r.empty() || !Visible(c)) return;
  const PixelRect px = ToPixelRect(r);
  if (Outside(px.x, px.y, px.x + px.w, px.y + px.h)) return;
  kg_canvas_rect(px.x, px.y, px.w, px.h, Packed(c));
}

void WebCanvas::FillRoundedRect(const Rect& r, float radius, Color c) {
  if (r.empty() || !Visible(c)) return;
  if (radius * viewport_.scale < 0.75f) return FillRect(r, c);
  const PixelRect px = ToPixelRect(r);
  if (Outside(px.x, px.y, px.x + px.w, px.y + px.h)) return;
  const float rad = std::clamp(radius, 0.0f, std::min(r.width, r.height) * 0.5f) * viewport_.scale;
  kg_canvas_round_rect(px.x, px.y, px.w, px.h, rad, Packed(c));
}

void WebCanvas::FillEllipse(Vector2 center, float rx, float ry, Color c) {
  if (!Visible(c) || !(rx > 0) || !(ry > 0)) return;
  const PointPx p = viewport_.ToPixel(center);
  const float ex = rx * viewport_.scale, ey = ry * viewport_.scale;
  if (Outside(p.x - ex, p.y - ey, p.x + ex, p.y + ey)) return;
  kg_canvas_ellipse(p.x, p.y, ex, ey, Packed(c));
}

void WebCanvas::FillPolygon(std::span<const Vector2> points, Color c) {
  if (points.size() < 3 || !Visible(c)) return;
  xy_.clear();
  for (Vector2 p : points) {
    const PointPx q = viewport_.ToPixel(p);
    xy_.push_back(q.x);
    xy_.push_back(q.y);
  }
  if (OutsideAll(xy_)) return;
  kg_canvas_polygon(xy_.data(), static_cast<int>(points.size()), Packed(c));
}

void WebCanvas::DrawTexture(const Picture* texture, const Rect& r, Color tint, UvRect uv) {
  if (!texture || r.empty() || !Visible(tint)) return;
  const PixelRect px = ToPixelRect(r);
  const float tw = static_cast<float>(texture->width), th = static_cast<float>(texture->height);
  if (Outside(px.x, px.y, px.x + px.w, px.y + px.h)) return;
  const bool whole = uv.x == 0 && uv.y == 0 && uv.w == 1 && uv.h == 1;
  if (whole && std::fabs(px.w - tw) <= kOwnSize && std::fabs(px.h - th) <= kOwnSize) {
    // A picture at its own size (a text, a sprite made for it) goes on whole pixels, about its
    // centre: the browser copies it there, where on a fraction of a pixel it filtered every
    // pixel, six times the cost.
    kg_canvas_image(texture->id, 0, 0, tw, th, std::round(px.x + (px.w - tw) * 0.5f),
                    std::round(px.y + (px.h - th) * 0.5f), tw, th, Unit(tint.a));
    return;
  }
  kg_canvas_image(texture->id, uv.x * tw, uv.y * th, std::max(uv.w * tw, 1.0f),
                  std::max(uv.h * th, 1.0f), px.x, px.y, px.w, px.h, Unit(tint.a));
}

void WebCanvas::DrawTexturePolygon(const Picture* texture, const Rect& r,
                                   std::span<const Vector2> points, Color tint) {
  if (!texture || r.empty() || points.size() < 3 || !Visible(tint)) return;
  xy_.clear();
  for (Vector2 p : points) {
    const PointPx q = viewport_.ToPixel(p);
    xy_.push_back(q.x);
    xy_.push_back(q.y);
  }
  const PixelRect px = ToPixelRect(r);
  kg_canvas_image_polygon(texture->id, px.x, px.y, px.w, px.h, xy_.data(),
                          static_cast<int>(points.size()), Unit(tint.a));
}

void WebCanvas::FillPolygonPx(std::span<const PointPx> points, Color c) {
  if (points.size() < 3 || !Visible(c)) return;
  xy_.clear();
  for (const PointPx& p : points) {
    xy_.push_back(p.x);
    xy_.push_back(p.y);
  }
  if (OutsideAll(xy_)) return;
  kg_canvas_polygon(xy_.data(), static_cast<int>(points.size()), Packed(c));
}

void WebCanvas::FillCirclePx(PointPx center, float radius, Color c) {
  if (!(radius > 0) || !Visible(c)) return;
  if (Outside(center.x - radius, center.y - radius, center.x + radius, center.y + radius)) return;
  kg_canvas_ellipse(center.x, center.y, radius, radius, Packed(c));
}

void WebCanvas::FillCapsulePx(PointPx a, PointPx b, float radius, Color c) {
  if (!(radius > 0) || !Visible(c)) return;
  if (std::hypot(b.x - a.x, b.y - a.y) < 0.5f) return FillCirclePx(a, radius, c);
  if (Outside(std::min(a.x, b.x) - radius, std::min(a.y, b.y) - radius, std::max(a.x, b.x) + radius,
              std::max(a.y, b.y) + radius))
    return;
  kg_canvas_capsule(a.x, a.y, b.x, b.y, radius, Packed(c));
}

void WebCanvas::DrawTextureQuadPx(const Picture* texture, const PointPx corners[4], Color tint) {
  if (!texture || !Visible(tint)) return;
  // The corner drawn is the one the other three give.
  const PointPx far{corners[1].x + corners[3].x - corners[0].x,
                    corners[1].y + corners[3].y - corners[0].y};
  const float xs[4] = {corners[0].x, corners[1].x, corners[3].x, far.x};
  const float ys[4] = {corners[0].y, corners[1].y, corners[3].y, far.y};
  if (Outside(*std::min_element(xs, xs + 4), *std::min_element(ys, ys + 4),
              *std::max_element(xs, xs + 4), *std::max_element(ys, ys + 4)))
    return;
  const bool own = NearOwnSize(std::hypot(corners[1].x - corners[0].x, corners[1].y - corners[0].y),
                               texture->width) &&
                   NearOwnSize(std::hypot(corners[3].x - corners[0].x, corners[3].y - corners[0].y),
                               texture->height);
  kg_canvas_image_affine(texture->id, corners[0].x, corners[0].y, corners[1].x, corners[1].y,
                         corners[3].x, corners[3].y, Unit(tint.a), own ? 0 : 1);
}

}  // namespace kg::host
