/*
 * Settles how a named sprite is drawn and keeps the pictures the page makes for it. Look answers
 * with a built-in shape, an SVG or a fallback panel, and remembers the answer. Texture hands out a
 * picture for a name, stepped size and colour, making it on first request. EndFrame must run once
 * after each frame's drawing: it reads and resets the used marks Texture sets, and frees what has
 * long gone unasked for.
 */
#include "host/web/SpriteCache.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "host/web/Canvas.h"
#include "host/web/Painter.h"
#include "platform/Log.h"

namespace kg::host {

namespace {

struct Drawn {
  std::string_view name;
  SpriteLook look;
};

constexpr Color kWhite{1, 1, 1, 1};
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
    {"speech_box", {SpriteKind::Rounded, kWhite, 0.22f}},
    {"switch_track", {SpriteKind::Pill, kWhite, 0.5f}},
    {"switch_track_on", {SpriteKind::Pill, {0.36f, 0.82f, 0.46f, 1}, 0.5f}},
    {"switch_track_off", {SpriteKind::Pill, {0.62f, 0.64f, 0.7f, 1}, 0.5f}},
    {"switch_knob", {SpriteKind::Circle, kWhite, 0.5f}},
    {"switch_knob_on", {SpriteKind::Circle, kWhite, 0.5f}},
    {"switch_knob_off", {SpriteKind::Circle, {0.94f, 0.94f, 0.96f, 1}, 0.5f}},
};

// Steps of 1/8 of an octave, as the window host's GPU path: a pop tween reuses a few pictures.
int Bucket(float px) {
  // The clamp keeps log2 away from zero and negative sizes, and caps a picture's side at 2048
  // pixels.
  const float clamped = std::clamp(px, 4.0f, 2048.0f);
  // Rounds up, so within the clamp a picture is never smaller than asked: 100 px has log2 6.644,
  // times 8 is 53.15, up to 54, and 2^(54/8) = 107.6 gives 108.
  const float step = std::pow(2.0f, std::ceil(std::log2(clamped) * 8) / 8);
  return static_cast<int>(std::ceil(step));
}

}  // namespace

const SpriteLook* DrawnLook(std::string_view name) {
  for (const Drawn& d : kDrawn)
    if (d.name == name) return &d.look;
  return nullptr;
}

SpriteCache::~SpriteCache() {
  // The page holds pictures by number until told to free them, so dropping the map alone would
  // leave them there.
  for (auto& [key, e] : textures_) kg_picture_free(e.texture->id);
}

SpriteLook SpriteCache::Look(const std::string& name) {
  if (name.empty()) return {SpriteKind::Plain, kWhite, 0};
  if (auto it = looks_.find(name); it != looks_.end()) return it->second;
  SpriteLook look{SpriteKind::Rounded, kWhite, 0.16f};
  // A built-in look wins over an SVG of the same name.
  if (const SpriteLook* drawn = DrawnLook(name)) {
    look = *drawn;
  } else if (kg_sprite_known(name.c_str())) {
    look = {SpriteKind::Svg, kWhite, 0};
  } else {
    Log::Warning("sprite '" + name + "' has no drawn look and no file sprites/" + name +
                 ".svg beside the page; drawing it as a flat panel");
  }
  // The fallback is stored too, so an unknown name is warned about once.
  looks_.emplace(name, look);
  return look;
}

SDL_Texture* SpriteCache::Texture(const std::string& name, float widthPx, float heightPx,
                                  Color tint) {
  // One failure rules the name out at every size and colour, so the page is not asked, nor the
  // error logged, each frame.
  if (broken_.count(name)) return nullptr;
  const int w = Bucket(widthPx), h = Bucket(heightPx);
  const SDL_Color tc = ToSdl(tint);
  // Alpha stays out of the key: a fade reuses one picture, and DrawTint applies the alpha when
  // drawing.
  const uint32_t tintKey = (uint32_t{tc.r} << 16) | (uint32_t{tc.g} << 8) | tc.b;
  auto key = std::make_tuple(name, w, h, tintKey);
  if (auto it = textures_.find(key); it != textures_.end()) {
    it->second.used = true;
    return it->second.texture.get();
  }
  const int id = kg_sprite_make(name.c_str(), w, h, tc.r / 255.0f, tc.g / 255.0f, tc.b / 255.0f);
  if (id == 0) {
    Log::Error("cannot draw sprite sprites/" + name +
               ".svg (missing beside the page, or not "
               "valid SVG)");
    broken_.insert(name);
    return nullptr;
  }
  auto texture = std::make_unique<SDL_Texture>(SDL_Texture{id, w, h});
  SDL_Texture* out = texture.get();
  textures_.emplace(std::move(key), Entry{std::move(texture), true, 0});
  // The cache keeps ownership; the pointer holds until EndFrame drops the entry.
  return out;
}

void SpriteCache::EndFrame() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    Entry& e = it->second;
    // Counts frames in a row without a request; the 601st drops the picture.
    e.idleFrames = e.used ? 0 : e.idleFrames + 1;
    e.used = false;
    // Kept a few seconds: a popup shown again soon draws at once. A colour tween makes a
    // picture a frame, so the page's memory would grow without this.
    if (e.idleFrames > 600) {
      // Freed before the erase, which destroys the object holding the id.
      kg_picture_free(e.texture->id);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace kg::host
