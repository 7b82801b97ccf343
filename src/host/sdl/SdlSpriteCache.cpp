/*
 * Turns sprite names into pictures a canvas can draw, in kept stages: the look chosen for a name,
 * the untinted raster of its SVG file at one size, and the finished picture. Texture and Layered
 * search the finished pictures first; on a miss they copy a raster from RasterOf, colour the copy
 * and hand it to Keep, which stores it under name, size and tint. Names that failed go into
 * broken_ and are refused from then on. EndFrame belongs after a frame's drawing, since it may
 * free what Texture and Layered returned.
 */
#include "host/sdl/SdlSpriteCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <system_error>

#include "host/draw/IdleEviction.h"
#include "host/sdl/AssetPaths.h"
#include "host/sdl/SdlCanvas.h"
#include "platform/base/Log.h"

namespace kg::host {

namespace {

constexpr Color kWhite{1, 1, 1, 1};

// Raster sizes: whole pixels for the software renderer, which then copies 1:1; for a GPU,
// steps of 1/8 of an octave, so a pop tween reuses a few textures.
int Bucket(float px, bool exact) {
  // Clamping first keeps zero and negative sizes out of the logarithm and limits a side to 2048
  // pixels. With exact set, 100.4 simply becomes 100.
  const float clamped = std::clamp(px, 4.0f, 2048.0f);
  if (exact) return static_cast<int>(std::lround(clamped));
  // For 100 px, log2 is about 6.64, times 8 is 53.2, rounded up to 54; 2 to the power 54/8 is
  // 107.6, so the side is rasterised at 108. Rounding up means the picture is shrunk when drawn,
  // not enlarged.
  const float step = std::pow(2.0f, std::ceil(std::log2(clamped) * 8) / 8);
  return static_cast<int>(std::ceil(step));
}

}  // namespace

// A renderer that cannot be queried is treated as a GPU: exact_ ends up false.
SdlSpriteCache::SdlSpriteCache(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_RendererInfo info;
  exact_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// Destroying textures needs their renderer, so the cache must be destroyed before renderer_ is.
SdlSpriteCache::~SdlSpriteCache() {
  for (auto& [key, e] : textures_) Release(e);
  for (auto& [key, r] : rasters_) SDL_FreeSurface(r.surface);
}

// The answer is kept for the cache's lifetime, a missing file included. That is why the warning
// comes once per name, and why a file added later is not noticed.
SpriteLook SdlSpriteCache::Look(const std::string& name) {
  if (name.empty()) return {SpriteKind::Plain, kWhite, 0};
  if (auto it = looks_.find(name); it != looks_.end()) return it->second;
  SpriteLook look{SpriteKind::Rounded, kWhite, 0.16f};
  if (const SpriteLook* drawn = DrawnLook(name)) {
    look = *drawn;
  } else {
    // With an error_code, is_regular_file reports a file system error as false instead of
    // throwing, so it ends in the warning below.
    std::error_code ec;
    const auto file = AssetRoot() / "sprites" / (name + ".svg");
    if (!AssetRoot().empty() && std::filesystem::is_regular_file(file, ec)) {
      look = {SpriteKind::Svg, kWhite, 0};
    } else {
      Log::Warning("sprite '" + name + "' has no drawn look and no file " + file.string() +
                   "; drawing it as a flat panel (add assets/sprites/" + name + ".svg)");
    }
  }
  looks_.emplace(name, look);
  return look;
}

// Works on the pixels in place as 32-bit words, alpha in the top byte, so a surface in another
// format must be converted first. White at full alpha changes nothing and returns early.
void TintSurface(SDL_Surface* s, Color tint) {
  const SDL_Color t = ToSdl(tint);
  if (t.r == 255 && t.g == 255 && t.b == 255 && t.a == 255) return;
  if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    auto* p = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      const uint32_t v = p[x];
      // Adding 127 before dividing by 255 rounds to nearest: 128 times 128 gives 16511 / 255 = 64.
      // A factor of 255 leaves a channel exactly as it was.
      const uint32_t a = ((v >> 24) * t.a + 127) / 255, r = (((v >> 16) & 255) * t.r + 127) / 255;
      const uint32_t g = (((v >> 8) & 255) * t.g + 127) / 255, b = ((v & 255) * t.b + 127) / 255;
      p[x] = (a << 24) | (r << 16) | (g << 8) | b;
    }
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
}

// The cache keeps ownership of the surface returned. Callers must duplicate it before changing a
// pixel, or later tints would start from an already coloured raster.
SDL_Surface* SdlSpriteCache::RasterOf(const std::string& name, int w, int h) {
  if (broken_.count(name)) return nullptr;
  // The untinted raster is kept, so a colour tween tints a copy instead of parsing the file
  // again every frame.
  const auto rasterKey = std::make_tuple(name, w, h);
  auto raster = rasters_.find(rasterKey);
  if (raster == rasters_.end()) {
    const auto file = AssetRoot() / "sprites" / (name + ".svg");
    SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
    SDL_Surface* loaded = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
    // IMG_LoadSizedSVG_RW does not close its source, so the stream is closed here whether or not
    // the decoding worked.
    if (rw) SDL_RWclose(rw);
    // TintSurface, OverSurface and OpaqueBounds read ARGB8888 words, so the loader's own format is
    // converted once, here.
    SDL_Surface* argb =
        loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (loaded) SDL_FreeSurface(loaded);
    if (!argb) {
      Log::Error("cannot draw sprite " + file.string() + ": " + SDL_GetError() +
                 " (check that the file is valid SVG)");
      // Without this mark a bad file would be opened, parsed and logged again on every frame that
      // draws it.
      broken_.insert(name);
      return nullptr;
    }
    raster = rasters_.emplace(rasterKey, Raster{argb, true, 0}).first;
  }
  raster->second.used = true;
  return raster->second.surface;
}

// Takes over the surface in every case: it is either stored in the picture or freed once the
// texture has its own copy. The pointer returned is into a map node, which stays put when other
// entries are added, so it holds until this entry is released.
const Picture* SdlSpriteCache::Keep(std::tuple<std::string, int, int, uint32_t> key,
                                    SDL_Surface* surface, const std::string& name) {
  Picture picture;
  // A surface that needs locking cannot have its pixels read at will, so it goes through a texture
  // even for the software renderer.
  if (exact_ && SDL_MUSTLOCK(surface) == 0) {
    // The canvas draws these pixels itself, or makes the texture when it needs one.
    picture.pixels = surface;
    picture.opaque = OpaqueBounds(surface);
  } else {
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (!t) {
      Log::Error("cannot make a texture of sprite '" + name + "': " + SDL_GetError());
      broken_.insert(name);
      return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    picture.texture = t;
  }
  auto [it, ok] = textures_.emplace(std::move(key), Entry{picture, true, 0, budget_.frame()});
  return &it->second.picture;
}

// The two are tested separately, because a picture kept as pixels may have been given a texture as
// well.
void SdlSpriteCache::Release(Entry& e) {
  if (e.picture.texture) SDL_DestroyTexture(e.picture.texture);
  if (e.picture.pixels) SDL_FreeSurface(e.picture.pixels);
}

const Picture* SdlSpriteCache::Texture(const std::string& name, float widthPx, float heightPx,
                                       Color tint) {
  if (broken_.count(name)) return nullptr;
  const int w = Bucket(widthPx, exact_), h = Bucket(heightPx, exact_);
  // For a GPU the key uses white, so all tints of one size share a single texture; the software
  // renderer gets an entry for each tint.
  const SDL_Color tc = ToSdl(exact_ ? tint : Color::white());
  const uint32_t tintKey =
      (uint32_t{tc.r} << 24) | (uint32_t{tc.g} << 16) | (uint32_t{tc.b} << 8) | tc.a;
  // The tuple of references finds the entry without copying the name; the owning key is built only
  // after a miss.
  if (auto it = textures_.find(std::tie(name, w, h, tintKey)); it != textures_.end()) {
    it->second.used = true;
    return &it->second.picture;
  }
  auto key = std::make_tuple(name, w, h, tintKey);
  SDL_Surface* raster = RasterOf(name, w, h);
  // The duplicate is what gets tinted and handed to Keep, while the raster stays untinted for the
  // next colour.
  SDL_Surface* surface = raster ? SDL_DuplicateSurface(raster) : nullptr;
  if (!surface) return nullptr;
  if (exact_) TintSurface(surface, tint);
  return Keep(std::move(key), surface, name);
}

// The bounds start inverted, so the first pixel with any alpha sets all four. If only (2,3) and
// (5,3) are visible, the result is x 2, y 3, width 4, height 1.
SDL_Rect OpaqueBounds(const SDL_Surface* s) {
  int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
  for (int y = 0; y < s->h; ++y) {
    const auto* p =
        reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if (p[x] >> 24) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = y;
  }
  // x1 still at -1 means no pixel had any alpha.
  if (x1 < 0) return {0, 0, 0, 0};
  return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// Surfaces of different sizes leave dst untouched. Fully clear source pixels are skipped, and an
// opaque source or a clear destination needs no mixing.
void OverSurface(SDL_Surface* dst, const SDL_Surface* src) {
  if (src->w != dst->w || src->h != dst->h) return;
  for (int y = 0; y < dst->h; ++y) {
    auto* d = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + y * dst->pitch);
    const auto* s = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) +
                                                      y * src->pitch);
    for (int x = 0; x < dst->w; ++x) {
      const uint32_t sv = s[x], sa = sv >> 24;
      if (sa == 0) continue;
      const uint32_t dv = d[x], da = dv >> 24;
      if (sa == 255 || da == 0) {
        d[x] = sv;
        continue;
      }
      // Straight alpha: the result's colour is the two weighted by what each shows.
      const uint32_t keep = da * (255 - sa) / 255, out = sa + keep;
      auto mix = [&](int shift) {
        const uint32_t sc = (sv >> shift) & 255, dc = (dv >> shift) & 255;
        return ((sc * sa + dc * keep + out / 2) / out) << shift;
      };
      d[x] = (out << 24) | mix(16) | mix(8) | mix(0);
    }
  }
}

// Unlike Texture, this puts the tint into the pixels for a GPU too, because the overlay must keep
// its own colours and one tint at draw time would colour both.
const Picture* SdlSpriteCache::Layered(const std::string& name, Color tint,
                                       const std::string& overlay, float widthPx, float heightPx) {
  if (broken_.count(name) || (!overlay.empty() && broken_.count(overlay))) return nullptr;
  const int w = Bucket(widthPx, exact_), h = Bucket(heightPx, exact_);
  const SDL_Color tc = ToSdl(tint);
  const uint32_t tintKey =
      (uint32_t{tc.r} << 24) | (uint32_t{tc.g} << 16) | (uint32_t{tc.b} << 8) | tc.a;
  // A name no file can have keeps the pair apart from the single sprites; it is put together
  // in a kept string, so finding a part's picture every frame allocates nothing.
  pairName_.assign(name).append(1, '\n').append(overlay);
  if (Entry* e = FindLayered(textures_, budget_, pairName_, w, h, tintKey,
                             [this](Entry& old) { Release(old); }))
    return &e->picture;
  auto key = std::make_tuple(pairName_, w, h, tintKey);
  for (const std::string* file : {&name, &overlay}) {
    if (file->empty()) continue;
    // Keys sort by name before size and no side is below 4, so this starts at the name's first
    // raster and walks all its sizes. Those not marked used are freed before new ones are made, so
    // a part that changes size does not pile up old rasters.
    for (auto it = rasters_.lower_bound({*file, 0, 0});
         it != rasters_.end() && std::get<0>(it->first) == *file;) {
      if (it->second.used) {
        ++it;
        continue;
      }
      SDL_FreeSurface(it->second.surface);
      it = rasters_.erase(it);
    }
  }
  SDL_Surface* under = RasterOf(name, w, h);
  SDL_Surface* over = under && !overlay.empty() ? RasterOf(overlay, w, h) : nullptr;
  // If an overlay was asked for but could not be rasterised, there is no picture at all rather
  // than the base alone.
  SDL_Surface* surface = under && (over || overlay.empty()) ? SDL_DuplicateSurface(under) : nullptr;
  if (!surface) return nullptr;
  // The tint must come before the overlay is laid on, or it would colour the overlay as well.
  TintSurface(surface, tint);
  if (over) OverSurface(surface, over);
  return Keep(std::move(key), surface, name);
}

void SdlSpriteCache::EndFrame() {
  // Pictures are kept a few seconds: a popup shown again soon draws at once. The untinted
  // rasters only make new pictures (another colour, another look at the same size), so they go
  // after two seconds: a fight's figures would otherwise keep a second copy of every part.
  EvictIdle(rasters_, 120, [](Raster& r) { SDL_FreeSurface(r.surface); });
  EvictIdle(textures_, 600, [this](Entry& e) { Release(e); });
  budget_.EndFrame();
}

}  // namespace kg::host
