/*
 * Turns a text request into a canvas picture and keeps it for later frames. Get looks the request
 * up by its rounded size, box, style and colour, and on a miss fits the text, draws it on the page
 * and stores the result. EndFrame and the destructor hand the page's pictures back by id.
 */
#include "host/web/WebTextCache.h"

#include <algorithm>
#include <cmath>

#include "host/draw/IdleEviction.h"
#include "host/draw/TextFit.h"
#include "host/draw/Viewport.h"
#include "host/web/PageCanvas.h"

namespace kg::host {

namespace {

// Whole pixels, never under 4: 17.6 becomes 18 and 2 becomes 4, so sizes that differ by a fraction
// share an entry.
int Quantise(float px) {
  return std::max(4, static_cast<int>(std::lround(px)));
}

}  // namespace

WebTextCache::~WebTextCache() {
  for (auto& [key, e] : textures_)
    if (e.picture.id != 0) kg_picture_free(e.picture.id);
}

const TextTexture& WebTextCache::Get(const std::string& text, float sizePx, bool bold,
                                     TextAnchor alignment, float boxWidthPx, float boxHeightPx,
                                     Color color) {
  static const TextTexture kNone;
  // Written as a negated test so that a NaN size is turned away too.
  if (text.empty() || !(sizePx >= 1)) return kNone;
  const int px = Quantise(sizePx);
  const int boxW = std::max(1, static_cast<int>(std::lround(boxWidthPx)));
  const int boxH = std::max(1, static_cast<int>(std::lround(boxHeightPx)));
  const Rgba8 tc = ToRgba8(color);
  // Alpha is left out of the key: DrawTint applies it when drawing, so a fading text keeps one
  // picture.
  const uint32_t tintKey = (uint32_t{tc.r} << 16) | (uint32_t{tc.g} << 8) | tc.b;
  auto key = std::make_tuple(text, px, bold, static_cast<int>(alignment), boxW, boxH, tintKey);
  if (auto it = textures_.find(key); it != textures_.end()) {
    it->second.used = true;
    return it->second.tex;
  }
  const bool left = alignment == TextAnchor::UpperLeft || alignment == TextAnchor::MiddleLeft;
  const TextFit fit = FitText(fonts_, text, sizePx, bold, alignment, boxWidthPx, boxHeightPx);
  int w = 0, h = 0, id = 0;
  if (fit.px > 0) {
    const std::string lines = fit.wrapped ? fonts_.Wrapped(text, fit.px, bold, boxW) : text;
    id = kg_text_draw(lines.c_str(), fit.px, bold ? 1 : 0, left ? 1 : 0, tc.r / 255.0f,
                      tc.g / 255.0f, tc.b / 255.0f, &w, &h);
  }
  // Stored even when nothing was drawn, so the same request is not fitted again while the entry
  // lasts.
  auto [it, ok] = textures_.emplace(std::move(key), Entry{});
  if (id != 0) {
    Entry& e = it->second;
    e.picture = {id, w, h};
    // The pointer into the entry stays good because map nodes do not move.
    e.tex = {&e.picture, w, h, sizePx / static_cast<float>(px)};
  }
  return it->second.tex;
}

void WebTextCache::EndFrame() {
  // A money counter makes a new text every frame: old ones go after a short while.
  EvictIdle(textures_, 120, [](Entry& e) {
    if (e.picture.id != 0) kg_picture_free(e.picture.id);
  });
}

}  // namespace kg::host
