// The software path's direct pixel writes: fills and blends land in the target's own pixels,
// in the window surface's RGB888 as in ARGB8888, with one rule for every row width (the
// four-pixel path and the pixels after it alike).
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <string>

#include "host/sdl/SdlCanvas.h"

namespace kg::host {
namespace {

constexpr int kW = 62, kH = 110;

// Each channel of `fill` at alpha `a` over `under`, as the fast path blends: a weight of
// a + a / 128 in 256ths, opaque results.
uint32_t Blend(SDL_Color fill, uint32_t under) {
  const uint32_t a = fill.a + (fill.a >> 7u);
  auto channel = [&](uint32_t c, int shift) {
    const uint32_t d = (under >> shift) & 0xFFu;
    return ((c * a + d * (256 - a)) >> 8) << shift;
  };
  return 0xFF000000u | channel(fill.r, 16) | channel(fill.g, 8) | channel(fill.b, 0);
}

uint32_t Pixel(SDL_Surface* s, int x, int y) {
  return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                           y * s->pitch)[x] |
         0xFF000000u;  // RGB888 leaves its top byte to chance
}

TEST(DirectPixels, RowsOfEveryWidthBlendByOneRuleInBothWindowFormats) {
  const Color under{0.2f, 0.55f, 0.9f, 1};
  const SDL_Color fills[] = {{250, 10, 128, 1},    {250, 10, 128, 77}, {3, 200, 99, 128},
                             {255, 255, 255, 254}, {17, 34, 51, 255},  {90, 90, 90, 0}};
  for (const Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, format);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(sdl, nullptr);
    {
      SdlCanvas canvas(sdl, Viewport::Fit(kW, kH), surface);
      canvas.FillRect({0, 0, 1242, 2208}, under);
      // Row y holds a span of width 1 + y % 11 starting at column y % 5, in one of the fills.
      for (int y = 0; y < kH; ++y) {
        const float x0 = static_cast<float>(y % 5), w = static_cast<float>(1 + y % 11);
        const float top = static_cast<float>(y);
        const PointPx span[4] = {{x0, top}, {x0 + w, top}, {x0 + w, top + 1}, {x0, top + 1}};
        const SDL_Color f = fills[y % std::size(fills)];
        canvas.FillPolygonPx(span, Color{f.r / 255.0f, f.g / 255.0f, f.b / 255.0f, f.a / 255.0f});
      }
    }
    SDL_RenderFlush(sdl);
    const uint32_t background = Pixel(surface, kW - 1, kH / 2);
    for (int y = 0; y < kH; ++y) {
      const int x0 = y % 5, x1 = x0 + 1 + y % 11;
      const SDL_Color f = fills[y % std::size(fills)];
      for (int x = 0; x < kW; ++x) {
        const uint32_t want = x >= x0 && x < x1 ? Blend(f, background) : background;
        ASSERT_EQ(Pixel(surface, x, y), want)
            << SDL_GetPixelFormatName(format) << " at " << x << "," << y << " alpha " << int{f.a};
      }
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
  }
}

}  // namespace
}  // namespace kg::host
