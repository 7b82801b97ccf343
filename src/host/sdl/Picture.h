#pragma once
// The SDL backend's picture: a texture of the renderer it was made for, owned by the cache
// that made it.
#include <SDL.h>

namespace kg::host {

class Picture {
 public:
  SDL_Texture* texture = nullptr;
  // The same picture as ARGB8888 pixels, kept by a software renderer's cache: the canvas then
  // maps it onto a turned quad itself, many times faster than the renderer's triangles.
  SDL_Surface* pixels = nullptr;
};

}  // namespace kg::host
