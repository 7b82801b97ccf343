#pragma once
// Texts as textures of an SDL renderer, set by SDL2_ttf (TtfFonts) as the text-fitting rule
// decides (host/draw/TextFit.h). Textures are white and tinted as drawn, except for the software
// renderer, where they are made in their colour (see DrawTint).
#include <SDL.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "host/draw/TextCache.h"
#include "host/sdl/Picture.h"
#include "host/sdl/TtfFonts.h"
#include "platform/ui/Widgets.h"

namespace kg::host {

class SdlTextCache final : public TextCache {
 public:
  explicit SdlTextCache(SDL_Renderer* renderer);
  ~SdlTextCache() override;

  bool ready() const override { return fonts_.ready(); }
  const TextTexture& Get(const std::string& text, float sizePx, bool bold, TextAnchor alignment,
                         float boxWidthPx, float boxHeightPx, Color color) override;
  Color DrawTint(Color c) const override { return exact_ ? Color::white() : c; }
  TextFonts* fonts() override { return &fonts_; }
  void EndFrame() override;
  size_t textureCount() const override { return textures_.size(); }

 private:
  struct Entry {
    TextTexture tex;
    Picture picture;  // tex.texture points here
    bool used = true;
    int idleFrames = 0;
  };
  SDL_Renderer* renderer_;
  bool exact_ = false;  // software renderer: textures in their final colour
  TtfFonts fonts_;
  std::map<std::tuple<std::string, int, bool, int, int, int, uint32_t>, Entry> textures_;
};

}  // namespace kg::host
