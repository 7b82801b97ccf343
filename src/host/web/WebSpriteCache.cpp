#include "host/web/WebSpriteCache.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "host/draw/IdleEviction.h"
#include "host/draw/Viewport.h"
#include "host/web/PageCanvas.h"
#include "platform/base/Log.h"

namespace kg::host {

namespace {

constexpr Color kWhite{1, 1, 1, 1};

// Steps of 1/8 of an octave, as the window host's GPU path: a pop tween reuses a few pictures.
int Bucket(float px) {
  const float clamped = std::clamp(px, 4.0f, 2048.0f);
  const float step = std::pow(2.0f, std::ceil(std::log2(clamped) * 8) / 8);
  return static_cast<int>(std::ceil(step));
}

int Exact(float px) {
  return static_cast<int>(std::lround(std::clamp(px, 4.0f, 2048.0f)));
}

}  // namespace

WebSpriteCache::~WebSpriteCache() {
  for (auto& [key, e] : textures_) kg_picture_free(e.picture.id);
}

SpriteLook WebSpriteCache::Look(const std::string& name) {
  if (name.empty()) return {SpriteKind::Plain, kWhite, 0};
  if (auto it = looks_.find(name); it != looks_.end()) return it->second;
  SpriteLook look{SpriteKind::Rounded, kWhite, 0.16f};
  if (const SpriteLook* drawn = DrawnLook(name)) {
    look = *drawn;
  } else if (kg_sprite_known(name.c_str())) {
    look = {SpriteKind::Svg, kWhite, 0};
  } else {
    Log::Warning("sprite '" + name + "' has no drawn look and no file sprites/" + name +
                 ".svg beside the page; drawing it as a flat panel");
  }
  looks_.emplace(name, look);
  return look;
}

const Picture* WebSpriteCache::Texture(const std::string& name, float widthPx, float heightPx,
                                       Color tint) {
  if (broken_.count(name)) return nullptr;
  const Rgba8 tc = ToRgba8(tint);
  const uint32_t tintKey = (uint32_t{tc.r} << 16) | (uint32_t{tc.g} << 8) | tc.b;
  // A sprite held at one size gets a picture of exactly that size, which the canvas copies
  // rather than filters; until then (and all through a scale tween) the step above it serves.
  auto exact = std::make_tuple(name, Exact(widthPx), Exact(heightPx), tintKey);
  if (auto it = textures_.find(exact); it != textures_.end()) {
    it->second.used = true;
    return &it->second.picture;
  }
  Steady& steady = steady_[exact];
  if (steady.lastFrame != frame_) {
    steady.frames = steady.lastFrame + 1 == frame_ ? steady.frames + 1 : 1;
    steady.lastFrame = frame_;
  }
  if (steady.frames >= kSteadyFrames) return Make(std::move(exact), tc);
  auto key = std::make_tuple(name, Bucket(widthPx), Bucket(heightPx), tintKey);
  if (auto it = textures_.find(key); it != textures_.end()) {
    it->second.used = true;
    return &it->second.picture;
  }
  return Make(std::move(key), tc);
}

const Picture* WebSpriteCache::Make(Key key, Rgba8 tc) {
  const std::string& name = std::get<0>(key);
  const int w = std::get<1>(key), h = std::get<2>(key);
  const int id = kg_sprite_make(name.c_str(), w, h, tc.r / 255.0f, tc.g / 255.0f, tc.b / 255.0f);
  if (id == 0) {
    Log::Error("cannot draw sprite sprites/" + name +
               ".svg (missing beside the page, or not "
               "valid SVG)");
    broken_.insert(name);
    return nullptr;
  }
  auto [it, ok] =
      textures_.emplace(std::move(key), Entry{Picture{id, w, h}, true, 0, budget_.frame()});
  return &it->second.picture;
}

const Picture* WebSpriteCache::Layered(const std::string& name, Color tint,
                                       const std::string& overlay, float widthPx, float heightPx) {
  if (broken_.count(name) || (!overlay.empty() && broken_.count(overlay))) return nullptr;
  const int w = Bucket(widthPx), h = Bucket(heightPx);
  const Rgba8 tc = ToRgba8(tint);
  const uint32_t tintKey = (uint32_t{tc.r} << 16) | (uint32_t{tc.g} << 8) | tc.b;
  // A name no file can have keeps the pair apart from the single sprites; it is put together
  // in a kept string, so finding a part's picture every frame allocates nothing.
  pairName_.assign(name).append(1, '\n').append(overlay);
  if (Entry* e = FindLayered(textures_, budget_, pairName_, w, h, tintKey,
                             [](Entry& old) { kg_picture_free(old.picture.id); }))
    return &e->picture;
  auto key = std::make_tuple(pairName_, w, h, tintKey);
  const int id = kg_sprite_make_layered(name.c_str(), overlay.c_str(), w, h, tc.r / 255.0f,
                                        tc.g / 255.0f, tc.b / 255.0f);
  if (id == 0) {
    Log::Error("cannot draw sprites/" + name + ".svg under sprites/" + overlay +
               ".svg (missing beside the page, or not valid SVG)");
    broken_.insert(name);
    return nullptr;
  }
  auto [it, ok] =
      textures_.emplace(std::move(key), Entry{Picture{id, w, h}, true, 0, budget_.frame()});
  return &it->second.picture;
}

void WebSpriteCache::EndFrame() {
  // Kept a few seconds: a popup shown again soon draws at once.
  EvictIdle(textures_, 600, [](Entry& e) { kg_picture_free(e.picture.id); });
  budget_.EndFrame();
  std::erase_if(steady_, [this](const auto& s) { return s.second.lastFrame + 1 < frame_; });
  ++frame_;
}

}  // namespace kg::host
