#include "host/sdl/SdlCanvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "host/draw/Geometry.h"

namespace kg::host {

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, Viewport viewport, SDL_Surface* target,
                     SdlLayer* layer)
    : Canvas(viewport), renderer_(renderer), layer_(layer) {
  // A window's surface is usually RGB888: the same layout, its top byte unused.
  if (target && (target->format->format == SDL_PIXELFORMAT_ARGB8888 ||
                 target->format->format == SDL_PIXELFORMAT_RGB888))
    target_ = target;
  if (!target_) layer_ = nullptr;
  clip_ = {0, 0, target ? target->w : 1 << 20, target ? target->h : 1 << 20};
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info;
  software_ =
      SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

void SdlCanvas::Spans(std::span<const PointPx> px, SDL_Color color) {
  float minY = px[0].y, maxY = px[0].y;
  for (const PointPx& p : px) minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  rows_.clear();
  // Only the rows inside the clip: a floor cut at the camera's near plane projects to corners
  // far off the picture, and walking all its rows cost a millisecond a frame.
  const int y0 = std::max(static_cast<int>(std::ceil(minY - 0.5f)), clip_.y),
            y1 = std::min(static_cast<int>(std::ceil(maxY - 0.5f)), clip_.y + clip_.h);
  if (y1 <= y0) return;
  // Edge by edge over the rows each one crosses, not every edge for every row: a large ellipse
  // has 64 edges and a thousand rows at 1080 x 1920.
  const size_t n = static_cast<size_t>(y1 - y0);
  left_.assign(n, 1e30f);
  right_.assign(n, -1e30f);
  for (size_t i = 0; i < px.size(); ++i) {
    const PointPx a = px[i], b = px[(i + 1) % px.size()];
    if (a.y == b.y) continue;  // crosses no row's centre
    // The rows whose centre y + 0.5 lies in [low, high): the same test as (a.y <= cy) !=
    // (b.y <= cy).
    const float low = std::min(a.y, b.y), high = std::max(a.y, b.y);
    const int ya = std::max(static_cast<int>(std::ceil(low - 0.5f)), y0);
    const int yb = std::min(static_cast<int>(std::ceil(high - 0.5f)), y1);
    for (int y = ya; y < yb; ++y) {
      const float cy = static_cast<float>(y) + 0.5f;
      if ((a.y <= cy) == (b.y <= cy)) continue;  // rounding at the ends
      const float x = a.x + (cy - a.y) / (b.y - a.y) * (b.x - a.x);
      const size_t r = static_cast<size_t>(y - y0);
      left_[r] = std::min(left_[r], x), right_[r] = std::max(right_[r], x);
    }
  }
  for (size_t r = 0; r < n; ++r) {
    const float xl = std::ceil(left_[r] - 0.5f), xr = std::ceil(right_[r] - 0.5f);
    if (xr > xl) rows_.push_back({xl, static_cast<float>(y0) + static_cast<float>(r), xr - xl, 1});
  }
  if (rows_.empty()) return;
  if (BlendRows(rows_, color)) return;
  SetDrawColor(color);
  SDL_RenderFillRectsF(renderer_, rows_.data(), static_cast<int>(rows_.size()));
}

bool SdlCanvas::BlendRows(std::span<const SDL_FRect> rows, SDL_Color c) {
  if (!target_) return false;
  if (c.a == 0) return true;
  // Everything queued so far must land first, or this would blend under it.
  SDL_RenderFlush(renderer_);
  if (SDL_MUSTLOCK(target_) && SDL_LockSurface(target_) != 0) return false;
  const int x0 = std::max(clip_.x, 0), y0 = std::max(clip_.y, 0);
  const int x1 = std::min(clip_.x + clip_.w, target_->w),
            y1 = std::min(clip_.y + clip_.h, target_->h);
  const uint32_t a = c.a + (c.a >> 7);  // 0 ... 256
  const uint32_t crb = ((uint32_t{c.r} << 16) | c.b) * a;
  const uint32_t cg = (uint32_t{c.g} << 8) * a;
  const uint32_t opaque = 0xFF000000u | (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
  for (const SDL_FRect& row : rows) {
    const int y = static_cast<int>(row.y);
    if (y < y0 || y >= y1) continue;
    const int xa = std::max(static_cast<int>(row.x), x0);
    const int xb = std::min(static_cast<int>(row.x + row.w), x1);
    auto* p =
        reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target_->pixels) + y * target_->pitch);
    int x = xa;
    if (c.a == 255) {
#if defined(__SSE2__)
      // At -O2 std::fill stores one pixel at a time, and the floor and walls are most of the
      // picture.
      const __m128i four = _mm_set1_epi32(static_cast<int>(opaque));
      for (; x + 4 <= xb; x += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(p + x), four);
#endif
      if (xb > x) std::fill(p + x, p + xb, opaque);
      continue;
    }
#if defined(__SSE2__)
    // Four pixels at a time, each channel (C * a + D * (256 - a)) >> 8 in a 16-bit lane, which
    // 255 * 256 never overflows: the same values as the loop below. The compiler does not
    // vectorise that loop at -O2, the players' build, where it was most of a frame.
    const auto lane = [](uint32_t v) { return static_cast<short>(static_cast<uint16_t>(v)); };
    const __m128i ca = _mm_setr_epi16(lane(c.b * a), lane(c.g * a), lane(c.r * a), 0, lane(c.b * a),
                                      lane(c.g * a), lane(c.r * a), 0);
    const __m128i ia = _mm_set1_epi16(lane(256 - a));
    const __m128i zero = _mm_setzero_si128();
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (; x + 4 <= xb; x += 4) {
      __m128i* at = reinterpret_cast<__m128i*>(p + x);
      const __m128i d = _mm_loadu_si128(at);
      const __m128i lo =
          _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), ia), ca), 8);
      const __m128i hi =
          _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), ia), ca), 8);
      _mm_storeu_si128(at, _mm_or_si128(_mm_packus_epi16(lo, hi), alpha));
    }
#endif
    // Red and blue in one multiply, green in another: the two lanes never overflow 32 bits.
    for (; x < xb; ++x) {
      const uint32_t d = p[x];
      const uint32_t rb = ((crb + (d & 0xFF00FFu) * (256 - a)) >> 8) & 0xFF00FFu;
      const uint32_t g = ((cg + (d & 0x00FF00u) * (256 - a)) >> 8) & 0x00FF00u;
      p[x] = 0xFF000000u | rb | g;
    }
  }
  if (SDL_MUSTLOCK(target_)) SDL_UnlockSurface(target_);
  return true;
}

bool SdlCanvas::BeginLayer(uint64_t key) {
  recording_ = false;
  if (!layer_) return true;
  SdlLayer& kept = *layer_;
  const size_t bytes = static_cast<size_t>(target_->pitch) * static_cast<size_t>(target_->h);
  if (kept.valid && kept.key == key && kept.width == target_->w && kept.height == target_->h &&
      kept.pitch == target_->pitch && kept.format == target_->format->format &&
      kept.pixels.size() == bytes) {
    // What is queued (the letterbox bars) must land first, or it would land over the layer.
    SDL_RenderFlush(renderer_);
    if (!SDL_MUSTLOCK(target_) || SDL_LockSurface(target_) == 0) {
      std::copy(kept.pixels.begin(), kept.pixels.end(), static_cast<uint8_t*>(target_->pixels));
      if (SDL_MUSTLOCK(target_)) SDL_UnlockSurface(target_);
      return false;
    }
  }
  recording_ = kept.lastAsked == key;
  recordingKey_ = key;
  layer_->lastAsked = key;
  return true;
}

void SdlCanvas::EndLayer() {
  if (!recording_) return;
  recording_ = false;
  SdlLayer& kept = *layer_;
  kept.valid = false;
  SDL_RenderFlush(renderer_);
  if (SDL_MUSTLOCK(target_) && SDL_LockSurface(target_) != 0) return;
  const auto* from = static_cast<const uint8_t*>(target_->pixels);
  kept.pixels.assign(from,
                     from + static_cast<size_t>(target_->pitch) * static_cast<size_t>(target_->h));
  if (SDL_MUSTLOCK(target_)) SDL_UnlockSurface(target_);
  kept.width = target_->w;
  kept.height = target_->h;
  kept.pitch = target_->pitch;
  kept.format = target_->format->format;
  kept.key = recordingKey_;
  kept.valid = true;
}

void SdlCanvas::SetDrawColor(SDL_Color c) {
  SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
}

void SdlCanvas::SetClip(const Rect& clip) {
  const PointPx tl = viewport_.ToPixel({clip.xMin(), clip.yMax()});
  const PointPx br = viewport_.ToPixel({clip.xMax(), clip.yMin()});
  SDL_Rect r;
  r.x = static_cast<int>(std::floor(tl.x));
  r.y = static_cast<int>(std::floor(tl.y));
  r.w = std::max(0, static_cast<int>(std::ceil(br.x)) - r.x);
  r.h = std::max(0, static_cast<int>(std::ceil(br.y)) - r.y);
  if (r.w == 0 || r.h == 0) r = {-1, -1, 1, 1};  // an empty clip must still clip everything
  SDL_RenderSetClipRect(renderer_, &r);
  clip_ = r;
}

void SdlCanvas::ClearClip() {
  SetClip({0, 0, viewport().canvasWidth, viewport().canvasHeight});
}

void SdlCanvas::Fan(std::span<const PointPx> px, SDL_Color color, SDL_Texture* texture,
                    std::span<const SDL_FPoint> uv) {
  if (px.size() < 3 || color.a == 0) return;
  if (software_ && !texture) return Spans(px, color);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  vertices_.clear();
  indices_.clear();
  for (size_t i = 0; i < px.size(); ++i) {
    SDL_Vertex v;
    v.position = {px[i].x, px[i].y};
    v.color = color;
    v.tex_coord = i < uv.size() ? uv[i] : SDL_FPoint{0, 0};
    vertices_.push_back(v);
  }
  for (size_t i = 1; i + 1 < px.size(); ++i) {
    indices_.push_back(0);
    indices_.push_back(static_cast<int>(i));
    indices_.push_back(static_cast<int>(i + 1));
  }
  SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                     indices_.data(), static_cast<int>(indices_.size()));
}

void SdlCanvas::FillRect(const Rect& r, Color c) {
  if (r.empty()) return;
  const SDL_Color col = ToSdl(c);
  if (col.a == 0) return;
  const PointPx tl = viewport_.ToPixel({r.xMin(), r.yMax()});
  const SDL_FRect px{tl.x, tl.y, r.width * viewport_.scale, r.height * viewport_.scale};
  if (target_) {
    rows_.clear();
    const int ya = static_cast<int>(std::lround(px.y)),
              yb = static_cast<int>(std::lround(px.y + px.h));
    const float xa = std::round(px.x), xb = std::round(px.x + px.w);
    for (int y = ya; y < yb; ++y) rows_.push_back({xa, static_cast<float>(y), xb - xa, 1});
    if (BlendRows(rows_, col)) return;
  }
  SetDrawColor(col);
  SDL_RenderFillRectF(renderer_, &px);
}

void SdlCanvas::FillRoundedRect(const Rect& r, float radius, Color c) {
  if (r.empty()) return;
  if (radius * viewport_.scale < 0.75f) return FillRect(r, c);
  RoundedRectPoints(r, radius, scratchRef_);
  FillPolygon(scratchRef_, c);
}

void SdlCanvas::FillEllipse(Vector2 center, float rx, float ry, Color c) {
  scratch_.clear();
  const int steps = std::clamp(static_cast<int>(std::max(rx, ry) * viewport_.scale / 2), 12, 64);
  for (int i = 0; i < steps; ++i) {
    const float a =
        static_cast<float>(i) * 2 * std::numbers::pi_v<float> / static_cast<float>(steps);
    scratch_.push_back(
        viewport_.ToPixel({center.x + std::cos(a) * rx, center.y + std::sin(a) * ry}));
  }
  Fan(scratch_, ToSdl(c), nullptr, {});
}

void SdlCanvas::FillPolygon(std::span<const Vector2> points, Color c) {
  scratch_.clear();
  for (Vector2 p : points) scratch_.push_back(viewport_.ToPixel(p));
  Fan(scratch_, ToSdl(c), nullptr, {});
}

void SdlCanvas::DrawTexture(const Picture* picture, const Rect& r, Color tint, UvRect uv) {
  SDL_Texture* texture = TextureOf(picture);
  if (!texture || r.empty()) return;
  if (software_) {
    // An axis-aligned copy is a blit, far cheaper than two textured triangles.
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    const SDL_Rect src{static_cast<int>(std::lround(uv.x * static_cast<float>(tw))),
                       static_cast<int>(std::lround(uv.y * static_cast<float>(th))),
                       std::max(1, static_cast<int>(std::lround(uv.w * static_cast<float>(tw)))),
                       std::max(1, static_cast<int>(std::lround(uv.h * static_cast<float>(th))))};
    const PointPx tl = viewport_.ToPixel({r.xMin(), r.yMax()});
    SDL_FRect dst{tl.x, tl.y, r.width * viewport_.scale, r.height * viewport_.scale};
    // Within a pixel of the texture's own size it is copied 1:1: a scaled copy with blending
    // costs the software renderer a temporary surface.
    if (std::fabs(dst.w - static_cast<float>(src.w)) < 1.5f &&
        std::fabs(dst.h - static_cast<float>(src.h)) < 1.5f) {
      dst = {std::round(dst.x + (dst.w - static_cast<float>(src.w)) * 0.5f),
             std::round(dst.y + (dst.h - static_cast<float>(src.h)) * 0.5f),
             static_cast<float>(src.w), static_cast<float>(src.h)};
    }
    const SDL_Color c = ToSdl(tint);
    if (c.a == 0) return;
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    SDL_RenderCopyF(renderer_, texture, &src, &dst);
    return;
  }
  const Vector2 corners[4] = {
      {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}, {r.xMin(), r.yMin()}};
  const SDL_FPoint uvs[4] = {
      {uv.x, uv.y}, {uv.x + uv.w, uv.y}, {uv.x + uv.w, uv.y + uv.h}, {uv.x, uv.y + uv.h}};
  PointPx px[4];
  for (int i = 0; i < 4; ++i) px[i] = viewport_.ToPixel(corners[i]);
  Fan(px, ToSdl(tint), texture, uvs);
}

void SdlCanvas::DrawTexturePolygon(const Picture* picture, const Rect& r,
                                   std::span<const Vector2> points, Color tint) {
  SDL_Texture* texture = TextureOf(picture);
  if (!texture || r.empty()) return;
  scratch_.clear();
  scratchUv_.clear();
  for (Vector2 p : points) {
    scratch_.push_back(viewport_.ToPixel(p));
    scratchUv_.push_back({(p.x - r.x) / r.width, 1 - (p.y - r.y) / r.height});
  }
  Fan(scratch_, ToSdl(tint), texture, scratchUv_);
}

void SdlCanvas::FillPolygonPx(std::span<const PointPx> points, Color c) {
  Fan(points, ToSdl(c), nullptr, {});
}

void SdlCanvas::FillCirclePx(PointPx center, float radius, Color c) {
  if (!(radius > 0)) return;
  const int steps = std::clamp(static_cast<int>(radius), 10, 48);
  scratch_.clear();
  for (int i = 0; i < steps; ++i) {
    const float a =
        static_cast<float>(i) * 2 * std::numbers::pi_v<float> / static_cast<float>(steps);
    scratch_.push_back({center.x + std::cos(a) * radius, center.y + std::sin(a) * radius});
  }
  Fan(scratch_, ToSdl(c), nullptr, {});
}

void SdlCanvas::FillCapsulePx(PointPx a, PointPx b, float radius, Color c) {
  if (!(radius > 0)) return;
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float len = std::sqrt(dx * dx + dy * dy);
  if (len < 0.5f) return FillCirclePx(a, radius, c);
  const float base = std::atan2(dy, dx);
  const int steps = std::clamp(static_cast<int>(radius / 1.5f), 5, 16);
  scratch_.clear();
  // Half a circle round each end; together they make one convex outline.
  for (int end = 0; end < 2; ++end) {
    const PointPx p = end == 0 ? b : a;
    const float start =
        base - std::numbers::pi_v<float> * 0.5f + (end == 0 ? 0 : std::numbers::pi_v<float>);
    for (int i = 0; i <= steps; ++i) {
      const float ang =
          start + std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(steps);
      scratch_.push_back({p.x + std::cos(ang) * radius, p.y + std::sin(ang) * radius});
    }
  }
  Fan(scratch_, ToSdl(c), nullptr, {});
}

void SdlCanvas::DrawTextureQuadPx(const Picture* picture, const PointPx corners[4], Color tint) {
  if (!picture) return;
  if (target_ && picture->pixels && MapQuad(*picture, corners, ToSdl(tint))) return;
  SDL_Texture* texture = TextureOf(picture);
  if (!texture) return;
  const SDL_FPoint uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  Fan(std::span<const PointPx>(corners, 4), ToSdl(tint), texture, uvs);
}

SDL_Texture* SdlCanvas::TextureOf(const Picture* picture) {
  if (!picture) return nullptr;
  if (!picture->texture && picture->pixels) {
    picture->texture = SDL_CreateTextureFromSurface(renderer_, picture->pixels);
    if (!picture->texture) return nullptr;
    SDL_SetTextureBlendMode(picture->texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(picture->texture, SDL_ScaleModeLinear);
  }
  return picture->texture;
}

bool SdlCanvas::MapQuad(const Picture& picture, const PointPx corners[4], SDL_Color tint) {
  const SDL_Surface& src = *picture.pixels;
  if (tint.a == 0) return true;
  if (src.format->format != SDL_PIXELFORMAT_ARGB8888 || src.w < 1 || src.h < 1) return false;
  // Where the picture has any pixel at all (the whole of it when not known).
  const SDL_Rect seen =
      picture.opaque.w > 0 && picture.opaque.h > 0 ? picture.opaque : SDL_Rect{0, 0, src.w, src.h};
  // The picture's corners TL, TR, BL span a parallelogram: a pixel centre p maps back to
  // u = (p - TL) . U, v = (p - TL) . V in texels, with U and V the inverse of the two edges.
  const float ex = corners[1].x - corners[0].x, ey = corners[1].y - corners[0].y;
  const float fx = corners[3].x - corners[0].x, fy = corners[3].y - corners[0].y;
  const float det = ex * fy - ey * fx;
  if (std::fabs(det) < 1e-3f) return true;  // seen edge on: nothing to draw
  const float sw = static_cast<float>(src.w), sh = static_cast<float>(src.h);
  const float ux = fy / det * sw, uy = -fx / det * sw, vx = -ey / det * sh, vy = ex / det * sh;
  // Only the part of the parallelogram over the picture's drawn pixels is walked: a part's
  // box is mostly clear round a limb or a face.
  const float ua = static_cast<float>(seen.x), ub = static_cast<float>(seen.x + seen.w);
  const float va = static_cast<float>(seen.y), vb = static_cast<float>(seen.y + seen.h);
  float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
  for (const float u : {ua, ub})
    for (const float v : {va, vb}) {
      const float x = corners[0].x + ex * u / sw + fx * v / sh;
      const float y = corners[0].y + ey * u / sw + fy * v / sh;
      minX = std::min(minX, x), maxX = std::max(maxX, x);
      minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
  const int x0 = std::max({clip_.x, 0, static_cast<int>(std::floor(minX))});
  const int x1 = std::min({clip_.x + clip_.w, target_->w, static_cast<int>(std::ceil(maxX))});
  const int y0 = std::max({clip_.y, 0, static_cast<int>(std::floor(minY))});
  const int y1 = std::min({clip_.y + clip_.h, target_->h, static_cast<int>(std::ceil(maxY))});
  if (x1 <= x0 || y1 <= y0) return true;
  SDL_RenderFlush(renderer_);
  if (SDL_MUSTLOCK(target_) && SDL_LockSurface(target_) != 0) return false;
  const bool white = tint.r == 255 && tint.g == 255 && tint.b == 255;
  const uint32_t ta = tint.a + (tint.a >> 7);
  const auto* rows = static_cast<const uint8_t*>(src.pixels);
  const auto pitch = static_cast<uint32_t>(src.pitch);
  const auto w = static_cast<uint32_t>(src.w), h = static_cast<uint32_t>(src.h);
  // Texel steps in 16.16 fixed point: whole-picture sizes stay far below 2^15.
  constexpr float kOne = 65536;
  const auto dU = static_cast<int32_t>(ux * kOne), dV = static_cast<int32_t>(vx * kOne);
  for (int y = y0; y < y1; ++y) {
    const float py = static_cast<float>(y) + 0.5f - corners[0].y;
    // u, v at pixel x are u0 + x * ux, v0 + x * vx (x the pixel's index).
    const float u0 = (0.5f - corners[0].x) * ux + py * uy,
                v0 = (0.5f - corners[0].x) * vx + py * vy;
    float xa = static_cast<float>(x0), xb = static_cast<float>(x1 - 1);
    // The row's pixels whose u and v both fall inside the drawn part: each is linear in x.
    auto within = [&](float at, float step, float lo, float hi) {
      if (std::fabs(step) < 1e-9f) {
        if (at < lo || at >= hi) xb = xa - 1;
        return;
      }
      float from = (lo - at) / step, to = (hi - at) / step;
      if (from > to) std::swap(from, to);
      xa = std::max(xa, from), xb = std::min(xb, to);
    };
    within(u0, ux, ua, ub);
    within(v0, vx, va, vb);
    int from = std::max(x0, static_cast<int>(std::ceil(xa)));
    int to = std::min(x1, static_cast<int>(std::floor(xb)) + 1);
    if (to <= from) continue;
    auto* d =
        reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target_->pixels) + y * target_->pitch);
    auto U = static_cast<int32_t>((u0 + static_cast<float>(from) * ux) * kOne);
    auto V = static_cast<int32_t>((v0 + static_cast<float>(from) * vx) * kOne);
    // The span's ends may round a hair outside the picture: trim them until both texels are
    // inside, and then (u and v being linear) every one between is.
    auto inside = [&](int32_t u, int32_t v) {
      return static_cast<uint32_t>(u >> 16) < w && static_cast<uint32_t>(v >> 16) < h;
    };
    while (from < to && !inside(U, V)) ++from, U += dU, V += dV;
    while (to > from && !inside(U + (to - 1 - from) * dU, V + (to - 1 - from) * dV)) --to;
    int x = from;
    if (white && ta == 256) {
      // The parts' case: drawn as they are, most texels clear or opaque.
      for (; x < to; ++x, U += dU, V += dV) {
        const uint32_t s = reinterpret_cast<const uint32_t*>(
            rows + static_cast<uint32_t>(V >> 16) * pitch)[static_cast<uint32_t>(U >> 16)];
        const uint32_t a = s >> 24;
        if (a == 255) {
          d[x] = s;
        } else if (a != 0) {
          const uint32_t k = a + (a >> 7), dv = d[x];
          const uint32_t rb = ((s & 0xFF00FFu) * k + (dv & 0xFF00FFu) * (256 - k)) >> 8;
          const uint32_t g = ((s & 0xFF00u) * k + (dv & 0xFF00u) * (256 - k)) >> 8;
          d[x] = 0xFF000000u | (rb & 0xFF00FFu) | (g & 0xFF00u);
        }
      }
      continue;
    }
    for (; x < to; ++x, U += dU, V += dV) {
      // The span's ends may round a hair outside the picture.
      const auto tu = static_cast<uint32_t>(U >> 16), tv = static_cast<uint32_t>(V >> 16);
      if (tu >= w || tv >= h) continue;
      uint32_t s = reinterpret_cast<const uint32_t*>(rows + tv * pitch)[tu];
      uint32_t a = s >> 24;
      if (a == 0) continue;
      if (a == 255 && white && ta == 256) {
        d[x] = s;
        continue;
      }
      if (!white) {
        const uint32_t r = (((s >> 16) & 255) * tint.r + 127) / 255;
        const uint32_t g = (((s >> 8) & 255) * tint.g + 127) / 255;
        const uint32_t b = ((s & 255) * tint.b + 127) / 255;
        s = (r << 16) | (g << 8) | b;
      }
      a = (a * ta) >> 8;
      if (a >= 255) {
        d[x] = 0xFF000000u | (s & 0xFFFFFFu);
        continue;
      }
      const uint32_t k = a + (a >> 7), dv = d[x];
      // Red and blue in one multiply, green in another, as the fills blend.
      const uint32_t rb = ((s & 0xFF00FFu) * k + (dv & 0xFF00FFu) * (256 - k)) >> 8;
      const uint32_t g = ((s & 0xFF00u) * k + (dv & 0xFF00u) * (256 - k)) >> 8;
      d[x] = 0xFF000000u | (rb & 0xFF00FFu) | (g & 0xFF00u);
    }
  }
  if (SDL_MUSTLOCK(target_)) SDL_UnlockSurface(target_);
  return true;
}

}  // namespace kg::host
