#pragma once
// The browser's sprite cache: the same looks as the window host's (host/sdl/SpriteCache.h), the
// SVG files drawn by the browser itself into offscreen canvases at the size they are drawn
// (rounded up to a step, so a scale tween reuses a few). Canvas 2D cannot tint a picture as it
// draws it, so a picture is made in its colour and DrawTint keeps only the alpha.
#include <SDL.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>

#include "host/draw/SpriteLook.h"
#include "platform/base/Math.h"

namespace kg::host {

class SpriteCache {
 public:
  SpriteCache() = default;
  ~SpriteCache();
  SpriteCache(const SpriteCache&) = delete;
  SpriteCache& operator=(const SpriteCache&) = delete;

  SpriteLook Look(const std::string& name);
  // Null when the page has no such sprite.
  SDL_Texture* Texture(const std::string& name, float widthPx, float heightPx, Color tint);
  Color DrawTint(Color tint) const { return {1, 1, 1, tint.a}; }
  void EndFrame();
  size_t textureCount() const { return textures_.size(); }

 private:
  struct Entry {
    std::unique_ptr<SDL_Texture> texture;
    bool used = true;
    int idleFrames = 0;
  };
  std::map<std::string, SpriteLook, std::less<>> looks_;
  std::map<std::tuple<std::string, int, int, uint32_t>, Entry> textures_;
  std::set<std::string, std::less<>> broken_;
};

}  // namespace kg::host
