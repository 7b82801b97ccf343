/*
 * Turns shapes given in canvas units or target pixels into SDL draw calls. Viewport scales the
 * canvas evenly, centres it in the target and flips y, and the canvas-space shapes go through its
 * ToPixel first. Apart from plain rectangles, each shape becomes an ordered outline that Fan
 * submits as triangles, so outlines must be convex. The outline and vertex buffers are members
 * refilled by each call, which saves allocations but means their contents last only until the next
 * shape.
 */
#include "host/sdl/Painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/Input.h"

namespace kg::host {

namespace {

constexpr float kRefW = static_cast<float>(Screen::width());
constexpr float kRefH = static_cast<float>(Screen::height());

// Rounds to nearest, so 0.5 becomes 127.5 and then 128. Values outside 0 to 1 are clamped before
// the cast.
Uint8 Channel(float v) {
  if (!(v > 0)) return 0;  // also NaN
  if (v >= 1) return 255;
  return static_cast<Uint8>(std::lround(v * 255.0f));
}

// Points per quarter circle: enough that a big panel's corner is smooth, few enough for a
// small icon to stay cheap.
int CornerSteps(float radiusPx) { return std::clamp(static_cast<int>(radiusPx / 3), 2, 10); }

}  // namespace

// The smaller ratio wins so the whole canvas fits, and the spare room is split evenly. A 1242 x
// 2408 target gives scale 1, x 0 and y 100. Raising sizes to at least 1 keeps the scale above
// zero, which ToReference divides by.
Viewport Viewport::Fit(int width, int height) {
  Viewport v;
  const float w = static_cast<float>(std::max(width, 1));
  const float h = static_cast<float>(std::max(height, 1));
  v.scale = std::min(w / kRefW, h / kRefH);
  v.x = (w - kRefW * v.scale) * 0.5f;
  v.y = (h - kRefH * v.scale) * 0.5f;
  return v;
}

float Viewport::width() const { return kRefW * scale; }
float Viewport::height() const { return kRefH * scale; }

SDL_FPoint Viewport::ToPixel(Vector2 ref) const {
  return {x + ref.x * scale, y + (kRefH - ref.y) * scale};
}

// Inverse of ToPixel. A pixel in the bars is not clamped: with x 50 and scale 1, px 0 gives -50.
Vector2 Viewport::ToReference(float px, float py) const {
  return {(px - x) / scale, kRefH - (py - y) / scale};
}

SDL_Color ToSdl(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Alpha is kept. An amount of 0.25 leaves three quarters of each colour channel.
Color Darker(Color c, float amount) {
  const float k = 1 - amount;
  return {c.r * k, c.g * k, c.b * k, c.a};
}

Painter::Painter(SDL_Renderer* renderer, Viewport viewport)
    : renderer_(renderer), viewport_(viewport) {
  // Untextured geometry and FillRect both use the renderer's draw blend mode; textured geometry
  // uses the texture's own.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void Painter::SetClip(const Rect& clip) {
  const SDL_FPoint tl = viewport_.ToPixel({clip.xMin(), clip.yMax()});
  const SDL_FPoint br = viewport_.ToPixel({clip.xMax(), clip.yMin()});
  SDL_Rect r;
  // Rounds outward so partly covered edge pixels stay drawable: edges at 10.3 and 20.2 give x 10
  // and width 11.
  r.x = static_cast<int>(std::floor(tl.x));
  r.y = static_cast<int>(std::floor(tl.y));
  r.w = std::max(0, static_cast<int>(std::ceil(br.x)) - r.x);
  r.h = std::max(0, static_cast<int>(std::ceil(br.y)) - r.y);
  if (r.w == 0 || r.h == 0) r = {-1, -1, 1, 1};  // an empty clip must still clip everything
  SDL_RenderSetClipRect(renderer_, &r);
}

void Painter::ClearClip() {
  // Clips to the canvas rather than switching clipping off, so drawing still cannot reach the
  // letterbox bars.
  SetClip({0, 0, kRefW, kRefH});
}

void Painter::Fan(std::span<const SDL_FPoint> px, SDL_Color color, SDL_Texture* texture,
                  std::span<const SDL_FPoint> uv) {
  if (px.size() < 3 || color.a == 0) return;
  vertices_.clear();
  indices_.clear();
  for (size_t i = 0; i < px.size(); ++i) {
    SDL_Vertex v;
    v.position = px[i];
    v.color = color;
    v.tex_coord = i < uv.size() ? uv[i] : SDL_FPoint{0, 0};
    vertices_.push_back(v);
  }
  // Every triangle shares point 0, so n points give n - 2 triangles: five give (0,1,2), (0,2,3)
  // and (0,3,4). A concave outline would be filled outside its edges.
  for (size_t i = 1; i + 1 < px.size(); ++i) {
    indices_.push_back(0);
    indices_.push_back(static_cast<int>(i));
    indices_.push_back(static_cast<int>(i + 1));
  }
  SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                     indices_.data(), static_cast<int>(indices_.size()));
}

void Painter::FillRect(const Rect& r, Color c) {
  if (r.empty()) return;
  const SDL_Color col = ToSdl(c);
  if (col.a == 0) return;
  // The rectangle's top is yMax in canvas units, because pixel y grows downward.
  const SDL_FPoint tl = viewport_.ToPixel({r.xMin(), r.yMax()});
  const SDL_FRect px{tl.x, tl.y, r.width * viewport_.scale, r.height * viewport_.scale};
  SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, col.a);
  SDL_RenderFillRectF(renderer_, &px);
}

void Painter::RoundedRectPoints(const Rect& r, float radius, std::vector<Vector2>& out) {
  out.clear();
  // Half the shorter side is the limit at which neighbouring arcs meet; a larger radius would make
  // them cross.
  radius = std::clamp(radius, 0.0f, std::min(r.width, r.height) * 0.5f);
  // No viewport scale enters here: a radius of 40 is halved to 20, giving 6 steps, so 7 points a
  // corner and 28 in all.
  const int steps = CornerSteps(radius * 0.5f);
  const Vector2 centers[4] = {{r.xMax() - radius, r.yMax() - radius},
                              {r.xMin() + radius, r.yMax() - radius},
                              {r.xMin() + radius, r.yMin() + radius},
                              {r.xMax() - radius, r.yMin() + radius}};
  for (int corner = 0; corner < 4; ++corner) {
    for (int i = 0; i <= steps; ++i) {
      // Each corner covers a quarter turn, counterclockwise with y up, in the order of centers.
      // Corner 1 at step 3 of 6 gives 1.5 quarter turns, 135 degrees, the middle of the top-left
      // arc.
      const float a = (static_cast<float>(corner) + static_cast<float>(i) / static_cast<float>(steps)) *
                      std::numbers::pi_v<float> * 0.5f;
      out.push_back({centers[corner].x + std::cos(a) * radius,
                     centers[corner].y + std::sin(a) * radius});
    }
  }
}

void Painter::FillRoundedRect(const Rect& r, float radius, Color c) {
  if (r.empty()) return;
  // A corner under three quarters of a pixel would hardly show, so the cheaper plain rectangle is
  // drawn.
  if (radius * viewport_.scale < 0.75f) return FillRect(r, c);
  RoundedRectPoints(r, radius, scratchRef_);
  FillPolygon(scratchRef_, c);
}

void Painter::FillEllipse(Vector2 center, float rx, float ry, Color c) {
  scratch_.clear();
  // One point per two pixels of the larger radius, within 12 to 64: rx 100 at scale 0.5 gives 25.
  // The first point is not repeated, as the fan's last triangle closes the outline.
  const int steps = std::clamp(static_cast<int>(std::max(rx, ry) * viewport_.scale / 2), 12, 64);
  for (int i = 0; i < steps; ++i) {
    const float a = static_cast<float>(i) * 2 * std::numbers::pi_v<float> / static_cast<float>(steps);
    scratch_.push_back(viewport_.ToPixel({center.x + std::cos(a) * rx, center.y + std::sin(a) * ry}));
  }
  Fan(scratch_, ToSdl(c), nullptr, {});
}

void Painter::FillPolygon(std::span<const Vector2> points, Color c) {
  scratch_.clear();
  for (Vector2 p : points) scratch_.push_back(viewport_.ToPixel(p));
  Fan(scratch_, ToSdl(c), nullptr, {});
}

void Painter::DrawTexture(SDL_Texture* texture, const Rect& r, Color tint, SDL_FRect uv) {
  if (!texture || r.empty()) return;
  // Corners and uvs pair up by index, both from the top left clockwise on screen.
  const Vector2 corners[4] = {{r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()},
                              {r.xMin(), r.yMin()}};
  const SDL_FPoint uvs[4] = {
      {uv.x, uv.y}, {uv.x + uv.w, uv.y}, {uv.x + uv.w, uv.y + uv.h}, {uv.x, uv.y + uv.h}};
  SDL_FPoint px[4];
  for (int i = 0; i < 4; ++i) px[i] = viewport_.ToPixel(corners[i]);
  Fan(px, ToSdl(tint), texture, uvs);
}

void Painter::DrawTexturePolygon(SDL_Texture* texture, const Rect& r,
                                 std::span<const Vector2> points, Color tint) {
  if (!texture || r.empty()) return;
  scratch_.clear();
  scratchUv_.clear();
  for (Vector2 p : points) {
    scratch_.push_back(viewport_.ToPixel(p));
    // v is flipped because texture rows run downward: a point a quarter of the way across and
    // three quarters of the way up gets (0.25, 0.25).
    scratchUv_.push_back({(p.x - r.x) / r.width, 1 - (p.y - r.y) / r.height});
  }
  Fan(scratch_, ToSdl(tint), texture, scratchUv_);
}

void Painter::FillPolygonPx(std::span<const SDL_FPoint> points, Color c) {
  Fan(points, ToSdl(c), nullptr, {});
}

void Painter::FillCirclePx(SDL_FPoint center, float radius, Color c) {
  // Written as a negated test so that NaN is rejected too, before the cast to int.
  if (!(radius > 0)) return;
  const int steps = std::clamp(static_cast<int>(radius), 10, 48);
  scratch_.clear();
  for (int i = 0; i < steps; ++i) {
    const float a = static_cast<float>(i) * 2 * std::numbers::pi_v<float> / static_cast<float>(steps);
    scratch_.push_back({center.x + std::cos(a) * radius, center.y + std::sin(a) * radius});
  }
  Fan(scratch_, ToSdl(c), nullptr, {});
}

void Painter::FillCapsulePx(SDL_FPoint a, SDL_FPoint b, float radius, Color c) {
  if (!(radius > 0)) return;
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float len = std::sqrt(dx * dx + dy * dy);
  // So short a segment has no dependable direction, and at zero length none at all, so one circle
  // at a stands for both ends.
  if (len < 0.5f) return FillCirclePx(a, radius, c);
  const float base = std::atan2(dy, dx);
  const int steps = std::clamp(static_cast<int>(radius / 1.5f), 5, 16);
  scratch_.clear();
  // Half a circle round each end; together they make one convex outline.
  for (int end = 0; end < 2; ++end) {
    const SDL_FPoint p = end == 0 ? b : a;
    // For a segment pointing along +x, b's arc runs from -90 to 90 degrees and a's from 90 to 270.
    // Joining the end of one arc to the start of the other forms the straight sides.
    const float start = base - std::numbers::pi_v<float> * 0.5f + (end == 0 ? 0 : std::numbers::pi_v<float>);
    for (int i = 0; i <= steps; ++i) {
      const float ang = start + std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(steps);
      scratch_.push_back({p.x + std::cos(ang) * radius, p.y + std::sin(ang) * radius});
    }
  }
  Fan(scratch_, ToSdl(c), nullptr, {});
}

// The corners must be four points in the texture's order: top left, top right, bottom right,
// bottom left. Fan splits the quad along corners 0 and 2 and each half is mapped linearly, so a
// quad that is not a parallelogram shows a bend in the texture there.
void Painter::DrawTextureQuadPx(SDL_Texture* texture, const SDL_FPoint corners[4], Color tint) {
  const SDL_FPoint uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  Fan(std::span<const SDL_FPoint>(corners, 4), ToSdl(tint), texture, uvs);
}

}  // namespace kg::host
