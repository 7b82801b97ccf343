#pragma once
// The SDL backend's picture: a texture of the renderer it was made for, owned by the cache
// that made it.
#include <SDL.h>

namespace kg::host {

class Picture {
 public:
  SDL_Texture* texture = nullptr;
};

}  // namespace kg::host
