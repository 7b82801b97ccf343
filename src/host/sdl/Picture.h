#pragma once
// The SDL backend's picture: a texture of the renderer it was made for, owned by the cache
// that made it.
#include <SDL.h>

namespace kg::host {

class Picture {
 public:
  Picture() = default;
  explicit Picture(SDL_Texture* t) : texture(t) {}

  // Made on first use by the canvas when the cache keeps the pixels (below): a software
  // renderer's texture is another copy of them, and most parts never need one.
  mutable SDL_Texture* texture = nullptr;
  // The same picture as ARGB8888 pixels, kept by a software renderer's cache: the canvas then
  // maps it onto a turned quad itself, many times faster than the renderer's triangles.
  SDL_Surface* pixels = nullptr;
  // The smallest rectangle of `pixels` holding every pixel that is not clear (empty: unknown).
  SDL_Rect opaque{0, 0, 0, 0};
};

}  // namespace kg::host
