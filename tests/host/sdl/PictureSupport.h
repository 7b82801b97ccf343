/*
 * Tests use these helpers to turn a drawn SDL surface into values they can compare. Each pixel
 * read goes through PixelAt, which works in surface pixels. At and CountNear first map canvas
 * units with a viewport fitted to the surface's own size, so they need the whole picture, not a
 * crop.
 */
#pragma once
// Reading back what the renderer drew: pixels at reference points, colour counts, and a
// picture loaded from a PNG file.
#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstring>
#include <set>
#include <string>

#include "host/sdl/Screenshot.h"
#include "host/sdl/SdlCanvas.h"
#include "platform/base/Math.h"
#include "platform/base/Rect.h"

namespace picture {

inline SDL_Color PixelAt(SDL_Surface* s, int x, int y) {
  SDL_Color c{0, 0, 0, 0};
  // A point outside gives transparent black, which Near, ignoring alpha, still matches to a dark
  // colour.
  if (x < 0 || y < 0 || x >= s->w || y >= s->h) return c;
  SDL_LockSurface(s);
  const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
  Uint32 v = 0;
  // Pixels may be narrower than 32 bits, so only their own bytes go into the zeroed value.
  std::memcpy(&v, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
  SDL_GetRGBA(v, s->format, &c.r, &c.g, &c.b, &c.a);
  SDL_UnlockSurface(s);
  return c;
}

// The pixel under a reference point (canvas units, y up).
inline SDL_Color At(SDL_Surface* s, kg::Vector2 ref) {
  const auto v = kg::host::Viewport::Fit(s->w, s->h);
  const kg::host::PointPx p = v.ToPixel(ref);
  return PixelAt(s, static_cast<int>(p.x), static_cast<int>(p.y));
}

inline bool Near(SDL_Color a, kg::Color b, int tolerance = 6) {
  const SDL_Color c = kg::host::ToSdl(b);
  return std::abs(a.r - c.r) <= tolerance && std::abs(a.g - c.g) <= tolerance &&
         std::abs(a.b - c.b) <= tolerance;
}

// Pixels inside `ref` (reference space) near colour `c`.
inline int CountNear(SDL_Surface* s, const kg::Rect& ref, kg::Color c, int tolerance = 40) {
  const auto v = kg::host::Viewport::Fit(s->w, s->h);
  // Canvas y points up and pixel y down, so the top left corner takes yMax.
  const kg::host::PointPx tl = v.ToPixel({ref.xMin(), ref.yMax()});
  const kg::host::PointPx br = v.ToPixel({ref.xMax(), ref.yMin()});
  int n = 0;
  // Edges are truncated and the end is left out: 10.6 to 20.7 covers 10 through 19.
  for (int y = static_cast<int>(tl.y); y < static_cast<int>(br.y); ++y)
    for (int x = static_cast<int>(tl.x); x < static_cast<int>(br.x); ++x)
      n += Near(PixelAt(s, x, y), c, tolerance);
  return n;
}

inline size_t DistinctColours(SDL_Surface* s) {
  std::set<Uint32> seen;
  // Every second row and column is sampled, so one-pixel details can be missed.
  for (int y = 0; y < s->h; y += 2)
    for (int x = 0; x < s->w; x += 2) {
      const SDL_Color c = PixelAt(s, x, y);
      seen.insert((Uint32(c.r) << 16) | (Uint32(c.g) << 8) | c.b);
    }
  return seen.size();
}

inline kg::host::SurfacePtr Load(const std::string& file) {
  SDL_Surface* raw = IMG_Load(file.c_str());
  if (!raw) return nullptr;
  // One fixed format, whatever the PNG held; a failed conversion also returns null.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  return kg::host::SurfacePtr(rgba);
}

}  // namespace picture
