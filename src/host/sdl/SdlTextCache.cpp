/*
 * Renders each distinct text once and hands out the same texture while it stays in use. Get builds
 * a key from the text, rounded sizes, style and colour; on a miss FitText chooses size and
 * wrapping, TtfFonts supplies the glyphs, and the surface becomes a texture. A reference from Get
 * is good until EndFrame drops its entry, so drawing comes first.
 */
#include "host/sdl/SdlTextCache.h"

#include <algorithm>
#include <cmath>

#include "host/draw/IdleEviction.h"
#include "host/draw/TextFit.h"
#include "host/sdl/SdlCanvas.h"
#include "host/sdl/SdlSpriteCache.h"
#include "platform/base/Log.h"

namespace kg::host {

SdlTextCache::SdlTextCache(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_RendererInfo info;
  exact_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlTextCache::~SdlTextCache() {
  for (auto& [key, e] : textures_) SDL_DestroyTexture(e.picture.texture);
}

const TextTexture& SdlTextCache::Get(const std::string& text, float sizePx, bool bold,
                                     TextAnchor alignment, float boxWidthPx, float boxHeightPx,
                                     Color color) {
  static const TextTexture kNone;
  // Written as a negated comparison so that a NaN size is refused too.
  if (!fonts_.ready() || text.empty() || !(sizePx >= 1)) return kNone;
  const int px = std::max(4, static_cast<int>(std::lround(sizePx)));
  const int boxW = std::max(1, static_cast<int>(std::lround(boxWidthPx)));
  const int boxH = std::max(1, static_cast<int>(std::lround(boxHeightPx)));
  const SDL_Color tint = ToSdl(exact_ ? color : Color::white());
  const uint32_t tintKey =
      (uint32_t{tint.r} << 24) | (uint32_t{tint.g} << 16) | (uint32_t{tint.b} << 8) | tint.a;
  auto key = std::make_tuple(text, px, bold, static_cast<int>(alignment), boxW, boxH, tintKey);
  if (auto it = textures_.find(key); it != textures_.end()) {
    it->second.used = true;
    return it->second.tex;
  }

  TextTexture out;
  SDL_Texture* made = nullptr;
  const TextFit fit = FitText(fonts_, text, sizePx, bold, alignment, boxWidthPx, boxHeightPx);
  SDL_Surface* s = nullptr;
  if (fit.px > 0 && fit.wrapped) {
    // SetWrapped gives the surface away, just as the one-line render does, so either way it is
    // freed below.
    s = fonts_.SetWrapped(text, fit.px, bold, boxW, alignment);
  } else if (fit.px > 0) {
    if (TTF_Font* font = fonts_.Font(bold, fit.px))
      s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
  }
  if (s && exact_) {
    // TintSurface needs ARGB8888 words. If the conversion fails, s is null and no texture is made.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    s = argb;
    if (s) TintSurface(s, color);
  }
  if (s) {
    made = SDL_CreateTextureFromSurface(renderer_, s);
    out.width = s->w;
    out.height = s->h;
    SDL_FreeSurface(s);
  }
  if (made) {
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(made, SDL_ScaleModeLinear);
    // Makes up for rounding the size to whole pixels: 20.4 is kept as 20 and drawn at 1.02, and 2
    // is raised to 4 and drawn at 0.5.
    out.drawScale = sizePx / static_cast<float>(px);
  }
  // Stored even when nothing could be made, so a failing text is not set again every frame.
  auto [it, ok] = textures_.emplace(std::move(key), Entry{out, Picture{made}, true, 0});
  // Set only after the entry is in the map, because the pointer must lead to the Picture in its
  // final place; map nodes do not move.
  if (made) it->second.tex.texture = &it->second.picture;
  return it->second.tex;
}

void SdlTextCache::EndFrame() {
  // A money counter makes a new text every frame: old ones go after a short while.
  EvictIdle(textures_, 120, [](Entry& e) { SDL_DestroyTexture(e.picture.texture); });
}

}  // namespace kg::host
