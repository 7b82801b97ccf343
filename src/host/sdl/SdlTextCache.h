#pragma once
// Texts as textures of an SDL renderer, set by SDL2_ttf: body text in the DejaVu face the
// bootstrap installs, bold texts (titles, numbers) in the display face of assets/fonts.
// Textures are white and tinted as drawn, except for the software renderer (see DrawTint).
#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "host/draw/TextCache.h"
#include "host/sdl/Picture.h"
#include "platform/ui/Widgets.h"

namespace kg::host {

class SdlTextCache final : public TextCache {
 public:
  explicit SdlTextCache(SDL_Renderer* renderer);
  ~SdlTextCache() override;

  bool ready() const override { return ready_; }
  const TextTexture& Get(const std::string& text, float sizePx, bool bold, TextAnchor alignment,
                         float boxWidthPx, float boxHeightPx, Color color) override;
  Color DrawTint(Color c) const override { return exact_ ? Color::white() : c; }
  void EndFrame() override;
  size_t textureCount() const override { return textures_.size(); }

  // The font files, for the error message and the tests.
  static std::string RegularFontPath();
  static std::string BoldFontPath();

 private:
  TTF_Font* Font(bool bold, int px);
  struct Entry {
    TextTexture tex;
    Picture picture;  // tex.texture points here
    bool used = true;
    int idleFrames = 0;
  };
  SDL_Renderer* renderer_;
  bool exact_ = false;  // software renderer: textures in their final colour
  bool ready_ = false;
  std::vector<unsigned char> regular_, bold_;  // font files, read once
  std::map<std::pair<bool, int>, TTF_Font*> fonts_;
  std::map<std::tuple<std::string, int, bool, int, int, int, uint32_t>, Entry> textures_;
};

}  // namespace kg::host
