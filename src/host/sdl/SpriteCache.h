#pragma once
// The project's sprites as a renderer draws them. The interface's frames (panels, buttons, tabs,
// bars) are drawn in code, so they stay crisp at any size and keep their corners when a tween
// stretches them; icons and pictures are the SVG files in assets/sprites/, rasterised at the
// size they are drawn (rounded up to a step, so a scale tween does not rasterise every frame).
#include <SDL.h>

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>

#include "host/draw/SpriteLook.h"
#include "platform/base/Math.h"

struct SDL_Surface;

namespace kg::host {

// Multiplies every pixel of `s` (ARGB8888) by `tint`, alpha included.
void TintSurface(SDL_Surface* s, Color tint);

class SpriteCache {
 public:
  explicit SpriteCache(SDL_Renderer* renderer);
  ~SpriteCache();
  SpriteCache(const SpriteCache&) = delete;
  SpriteCache& operator=(const SpriteCache&) = delete;

  // How `name` is drawn. A name with neither a drawn look nor a file is drawn as a rounded
  // panel of the element's colour and reported once.
  SpriteLook Look(const std::string& name);
  // The SVG rasterised near `widthPx` x `heightPx`; null when the file is missing or broken.
  // For the software renderer the texture comes already multiplied by `tint` (a tinted copy
  // is its slow path); draw it with DrawTint(tint).
  SDL_Texture* Texture(const std::string& name, float widthPx, float heightPx, Color tint);
  Color DrawTint(Color tint) const { return exact_ ? Color::white() : tint; }
  // Drops textures not used since the last call (call once a frame, after drawing).
  void EndFrame();
  size_t textureCount() const { return textures_.size(); }

 private:
  struct Entry {
    SDL_Texture* texture = nullptr;
    bool used = true;
    int idleFrames = 0;
  };
  struct Raster {
    SDL_Surface* surface = nullptr;  // ARGB8888, untinted
    bool used = true;
    int idleFrames = 0;
  };
  SDL_Renderer* renderer_;
  bool exact_ = false;  // rasterise at the drawn size (software renderer)
  std::map<std::string, SpriteLook, std::less<>> looks_;
  std::map<std::tuple<std::string, int, int, uint32_t>, Entry> textures_;
  std::map<std::tuple<std::string, int, int>, Raster> rasters_;
  std::set<std::string, std::less<>> broken_;
};

}  // namespace kg::host
