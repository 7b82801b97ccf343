#include "host/sdl/SdlTextCache.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "host/sdl/AssetPaths.h"
#include "host/sdl/SdlCanvas.h"
#include "host/sdl/SdlSpriteCache.h"
#include "platform/base/Log.h"

namespace kg::host {

namespace {

std::vector<unsigned char> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  return {std::istreambuf_iterator<char>(in), {}};
}

// Whole pixels: the texture is then drawn at its own size, which the software renderer copies
// without scaling.
int Quantise(float px) {
  return std::max(4, static_cast<int>(std::lround(px)));
}

int WrapAlign(TextAnchor a) {
  return a == TextAnchor::UpperLeft || a == TextAnchor::MiddleLeft ? TTF_WRAPPED_ALIGN_LEFT
                                                                   : TTF_WRAPPED_ALIGN_CENTER;
}

}  // namespace

std::string SdlTextCache::RegularFontPath() {
  return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}
// Titles and numbers (the bold texts) are set in the game's display face, kept with its licence
// in assets/fonts; without it they fall back to the plain face's bold.
std::string SdlTextCache::BoldFontPath() {
  const std::filesystem::path display = AssetRoot() / "fonts" / "LeagueSpartan-ExtraBold.otf";
  std::error_code ec;
  if (!AssetRoot().empty() && std::filesystem::is_regular_file(display, ec))
    return display.string();
  return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
}

SdlTextCache::SdlTextCache(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_RendererInfo info;
  exact_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  if (!TTF_WasInit() && TTF_Init() != 0) {
    Log::Error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
    return;
  }
  regular_ = ReadFile(RegularFontPath());
  bold_ = ReadFile(BoldFontPath());
  if (regular_.empty() || bold_.empty()) {
    Log::Error(std::string("cannot read the fonts ") + RegularFontPath() + " and " +
               BoldFontPath() +
               "; texts are not drawn (install fonts-dejavu-core: make bootstrap)");
    return;
  }
  ready_ = true;
}

SdlTextCache::~SdlTextCache() {
  for (auto& [key, e] : textures_) SDL_DestroyTexture(e.picture.texture);
  for (auto& [key, f] : fonts_) TTF_CloseFont(f);
}

TTF_Font* SdlTextCache::Font(bool bold, int px) {
  const auto key = std::make_pair(bold, px);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  const auto& data = bold ? bold_ : regular_;
  SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
  TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, px) : nullptr;
  if (!f)
    Log::Error(std::string("cannot open the font at size ") + std::to_string(px) + ": " +
               TTF_GetError());
  fonts_.emplace(key, f);
  return f;
}

const TextTexture& SdlTextCache::Get(const std::string& text, float sizePx, bool bold,
                                     TextAnchor alignment, float boxWidthPx, float boxHeightPx,
                                     Color color) {
  static const TextTexture kNone;
  if (!ready_ || text.empty() || !(sizePx >= 1)) return kNone;
  const int px = Quantise(sizePx);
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
  const SDL_Color white{255, 255, 255, 255};
  const bool multiLine = text.find('\n') != std::string::npos;
  auto keep = [&](SDL_Surface* s) {
    if (exact_) {
      SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(s);
      s = argb;
      if (!s) return;
      TintSurface(s, color);
    }
    made = SDL_CreateTextureFromSurface(renderer_, s);
    out.width = s->w;
    out.height = s->h;
    SDL_FreeSurface(s);
  };
  auto sized = [&](float k) {
    return Font(bold, std::max(4, static_cast<int>(std::lround(static_cast<float>(px) * k))));
  };
  // The scale at which the text fits on one line.
  float oneLine = 0;
  if (!multiLine)
    if (TTF_Font* font = sized(1)) {
      int w = 1, h = 1;
      if (TTF_SizeUTF8(font, text.c_str(), &w, &h) == 0)
        oneLine = std::min({1.0f, static_cast<float>(boxW) / static_cast<float>(std::max(w, 1)),
                            static_cast<float>(boxH) * 1.3f / static_cast<float>(std::max(h, 1))});
    }
  auto single = [&](float k) {
    if (TTF_Font* font = sized(k))
      if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), white)) keep(s);
  };
  // A title a little too wide is set a little smaller on one line rather than broken in two.
  if (oneLine >= 0.8f) single(oneLine);
  // Else wrapped at spaces, from the asked size down; the first layout that fits the box wins.
  const bool breakable = multiLine || text.find(' ') != std::string::npos;
  for (float k = 1.0f; breakable && !made && k >= 0.49f; k -= 0.1f) {
    TTF_Font* font = sized(k);
    if (!font) break;
    TTF_SetFontWrappedAlign(font, WrapAlign(alignment));
    SDL_Surface* s =
        TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, static_cast<Uint32>(boxW));
    if (!s) break;
    const bool fits =
        s->w <= boxW + 1 && static_cast<float>(s->h) <= static_cast<float>(boxH) * 1.1f;
    if (fits || (multiLine && k < 0.55f))
      keep(s);
    else
      SDL_FreeSurface(s);
  }
  // Last, one line as small as it takes (never below a fifth, where it could not be read).
  if (!made && !multiLine) single(std::max(oneLine * 0.98f, 0.2f));
  if (made) {
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(made, SDL_ScaleModeLinear);
    out.drawScale = sizePx / static_cast<float>(px);
  }
  auto [it, ok] = textures_.emplace(std::move(key), Entry{out, Picture{made}, true, 0});
  if (made) it->second.tex.texture = &it->second.picture;
  return it->second.tex;
}

void SdlTextCache::EndFrame() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    Entry& e = it->second;
    e.idleFrames = e.used ? 0 : e.idleFrames + 1;
    e.used = false;
    // A money counter makes a new text every frame: old ones go after a short while.
    if (e.idleFrames > 120) {
      SDL_DestroyTexture(e.picture.texture);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace kg::host
