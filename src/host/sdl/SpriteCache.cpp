/*
 * Decides how each named sprite is drawn and keeps the textures of those that come from SVG files.
 * Look checks a table of shapes drawn in code before it searches the asset folder, and Texture
 * rasterises a file at a stepped size and stores the result under name and size. Both remember
 * failures, so a bad name costs one log line from each and not one a frame. EndFrame ages the
 * textures by the used flag that Texture sets, so it must run once a frame, after drawing.
 */
#include "host/sdl/SpriteCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <system_error>

#include "host/sdl/AssetPaths.h"
#include "platform/Log.h"

namespace kg::host {

namespace {

struct Drawn {
  std::string_view name;
  SpriteLook look;
};

// The frames the interface is built from; every other name is a file.
constexpr Color kWhite{1, 1, 1, 1};
// A name listed here wins over a file of the same name, since Look opens the asset folder only
// when this table has no match.
const Drawn kDrawn[] = {
    {"panel", {SpriteKind::Rounded, kWhite, 0.16f}},
    {"panel_rounded", {SpriteKind::Rounded, kWhite, 0.3f}},
    {"popup_panel", {SpriteKind::Rounded, kWhite, 0.09f}},
    {"button", {SpriteKind::Button, kWhite, 0.3f}},
    {"button_unlocked", {SpriteKind::Button, {0.42f, 0.86f, 0.5f, 1}, 0.3f}},
    {"button_locked", {SpriteKind::Button, {0.68f, 0.7f, 0.78f, 1}, 0.3f}},
    {"tab_selected", {SpriteKind::Button, kWhite, 0.35f}},
    {"tab_unselected", {SpriteKind::Button, {0.62f, 0.64f, 0.72f, 1}, 0.35f}},
    {"exercise_button", {SpriteKind::Rounded, kWhite, 0.14f}},
    {"exercise_button_selected", {SpriteKind::Rounded, {1, 0.84f, 0.3f, 1}, 0.14f}},
    {"exercise_progress", {SpriteKind::Rounded, {1, 1, 1, 0.55f}, 0.12f}},
    {"exercise_progress_selected", {SpriteKind::Rounded, {0.55f, 0.92f, 0.55f, 0.9f}, 0.12f}},
    {"bar", {SpriteKind::Pill, kWhite, 0.5f}},
    {"bar_background", {SpriteKind::Pill, kWhite, 0.5f}},
    {"bar_fill", {SpriteKind::Pill, kWhite, 0.5f}},
    {"circle", {SpriteKind::Circle, kWhite, 0.5f}},
};

// Raster sizes go up in steps of 1/8 of an octave, so a pop tween reuses a few textures.
int Bucket(float px) {
  // The clamp keeps zero and negative sizes away from log2. Sizes 65 and 69 both round up to step
  // 49, 2 to the power 49/8 = 69.8, and so share a 70 pixel raster.
  const float clamped = std::clamp(px, 4.0f, 2048.0f);
  const float step = std::pow(2.0f, std::ceil(std::log2(clamped) * 8) / 8);
  return static_cast<int>(std::ceil(step));
}

}  // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer) : renderer_(renderer) {}

// The textures belong to the renderer, which must still exist here.
SpriteCache::~SpriteCache() {
  for (auto& [key, e] : textures_) SDL_DestroyTexture(e.texture);
}

SpriteLook SpriteCache::Look(const std::string& name) {
  if (name.empty()) return {SpriteKind::Plain, kWhite, 0};
  if (auto it = looks_.find(name); it != looks_.end()) return it->second;
  SpriteLook look{SpriteKind::Rounded, kWhite, 0.16f};
  bool found = false;
  for (const Drawn& d : kDrawn)
    if (d.name == name) {
      look = d.look;
      found = true;
    }
  if (!found) {
    std::error_code ec;
    const auto file = AssetRoot() / "sprites" / (name + ".svg");
    if (!AssetRoot().empty() && std::filesystem::is_regular_file(file, ec)) {
      look = {SpriteKind::Svg, kWhite, 0};
    } else {
      Log::Warning("sprite '" + name + "' has no drawn look and no file " + file.string() +
                   "; drawing it as a flat panel (add assets/sprites/" + name + ".svg)");
    }
  }
  // The fallback look is stored too, which keeps the warning to one per name.
  looks_.emplace(name, look);
  return look;
}

// The cache owns the texture it returns; callers must not destroy it or hold it past EndFrame.
// Null means the name failed now or earlier, and it is not tried again.
SDL_Texture* SpriteCache::Texture(const std::string& name, float widthPx, float heightPx) {
  if (broken_.count(name)) return nullptr;
  const int w = Bucket(widthPx), h = Bucket(heightPx);
  auto key = std::make_tuple(name, w, h);
  if (auto it = textures_.find(key); it != textures_.end()) {
    it->second.used = true;
    return it->second.texture;
  }
  const auto file = AssetRoot() / "sprites" / (name + ".svg");
  SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
  SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
  // The SVG loader leaves its source open, so it is closed here on success and failure alike.
  if (rw) SDL_RWclose(rw);
  if (!surface) {
    Log::Error("cannot draw sprite " + file.string() + ": " + SDL_GetError() +
               " (check that the file is valid SVG)");
    broken_.insert(name);
    return nullptr;
  }
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
  // The texture has its own copy of the pixels, so the surface can go before the result is
  // checked.
  SDL_FreeSurface(surface);
  if (!t) {
    Log::Error("cannot make a texture of sprite '" + name + "': " + SDL_GetError());
    broken_.insert(name);
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  textures_.emplace(std::move(key), Entry{t, true, 0});
  return t;
}

void SpriteCache::EndFrame() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    Entry& e = it->second;
    // An entry used this frame goes back to 0; otherwise its count grows by one. A new entry
    // starts as used, so the first EndFrame leaves it at 0, and it is destroyed at the 601st call
    // in a row without use.
    e.idleFrames = e.used ? 0 : e.idleFrames + 1;
    // Cleared for the next frame, where only a call to Texture sets it again.
    e.used = false;
    // Kept a few seconds: a popup shown again soon draws at once.
    if (e.idleFrames > 600) {
      SDL_DestroyTexture(e.texture);
      // erase returns the next entry, so the iterator is advanced only in the other branch.
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace kg::host
