#pragma once
// The web build's stand-in for the few SDL value types the shared painters name. Nothing here
// draws: the browser host's Painter, SpriteCache and TextCache do, on the page's canvas.
#include <cstdint>

using Uint8 = std::uint8_t;
using Uint32 = std::uint32_t;

struct SDL_FPoint {
  float x, y;
};
struct SDL_FRect {
  float x, y, w, h;
};
struct SDL_Point {
  int x, y;
};
struct SDL_Color {
  Uint8 r, g, b, a;
};

// A picture the page keeps (an offscreen canvas), by its number there; see host/web/Canvas.h.
struct SDL_Texture {
  int id = 0;
  int width = 0, height = 0;
};
