#pragma once
// The sprites as textures of an SDL renderer: the SVG files of assets/sprites/ rasterised by
// SDL_image. For the software renderer at the exact size drawn and in the tint (a tinted copy is
// its slow path); for a GPU in steps of 1/8 of an octave, white, tinted as drawn.
#include <SDL.h>

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>

#include "host/draw/SpriteCache.h"
#include "host/sdl/Picture.h"
#include "platform/base/Math.h"

struct SDL_Surface;

namespace kg::host {

// Multiplies every pixel of `s` (ARGB8888) by `tint`, alpha included.
void TintSurface(SDL_Surface* s, Color tint);
// The smallest rectangle of `s` (ARGB8888) holding every pixel that is not clear; empty when
// all are.
SDL_Rect OpaqueBounds(const SDL_Surface* s);
// Lays `src` over `dst` (both ARGB8888, straight alpha, the same size).
void OverSurface(SDL_Surface* dst, const SDL_Surface* src);

class SdlSpriteCache final : public SpriteCache {
 public:
  explicit SdlSpriteCache(SDL_Renderer* renderer);
  ~SdlSpriteCache() override;

  SpriteLook Look(const std::string& name) override;
  const Picture* Texture(const std::string& name, float widthPx, float heightPx,
                         Color tint) override;
  Color DrawTint(Color tint) const override { return exact_ ? Color::white() : tint; }
  const Picture* Layered(const std::string& name, Color tint, const std::string& overlay,
                         float widthPx, float heightPx) override;
  void EndFrame() override;
  size_t textureCount() const override { return textures_.size(); }

 private:
  struct Entry {
    Picture picture;
    bool used = true;
    int idleFrames = 0;
  };
  struct Raster {
    SDL_Surface* surface = nullptr;  // ARGB8888, untinted
    bool used = true;
    int idleFrames = 0;
  };
  // The file rasterised at w x h, untinted and kept; null (and the name marked broken) when it
  // cannot be drawn.
  SDL_Surface* RasterOf(const std::string& name, int w, int h);
  // A texture of `surface` (which it takes) under `key`.
  const Picture* Keep(std::tuple<std::string, int, int, uint32_t> key, SDL_Surface* surface,
                      const std::string& name);
  void Release(Entry& e);

  SDL_Renderer* renderer_;
  bool exact_ = false;  // rasterise at the drawn size (software renderer)
  std::map<std::string, SpriteLook, std::less<>> looks_;
  std::map<std::tuple<std::string, int, int, uint32_t>, Entry, std::less<>> textures_;
  std::string pairName_;  // Layered's key, kept to be reused
  std::map<std::tuple<std::string, int, int>, Raster> rasters_;
  std::set<std::string, std::less<>> broken_;
};

}  // namespace kg::host
