#pragma once
// The SDL backend's picture: a texture of the renderer it was made for, owned by the cache
// that made it.
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace kg::host {

class Picture {
 public:
  Picture() = default;
  explicit Picture(SDL_Texture* t) : texture(t) {}

  SDL_Texture* texture = nullptr;
  // The same picture as ARGB8888 pixels, kept by a software renderer's cache: the canvas then
  // maps it onto a turned quad itself, many times faster than the renderer's triangles.
  SDL_Surface* pixels = nullptr;
  // The smallest rectangle of `pixels` holding every pixel that is not clear.
  SDL_Rect opaque{0, 0, 0, 0};
  // Each row's first and last pixel that is not clear (-1 for a clear row), and each
  // column's; empty when the pixels are not kept.
  std::vector<int16_t> rowFrom, rowTo, colFrom, colTo;
};

}  // namespace kg::host
