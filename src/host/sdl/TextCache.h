#pragma once
// Texts as textures, through SDL2_ttf: body text in the DejaVu face the bootstrap installs,
// bold texts (titles, numbers) in the display face of assets/fonts. A text is
// laid out to fit its rect: one line when it fits, else wrapped at spaces, and when even that
// overflows the rect it is set smaller (down to 40 %), so a long price never spills out of its
// button. Textures are white; the painter tints them with the text's colour.
#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/ui/Widgets.h"

namespace kg::host {

struct TextTexture {
  SDL_Texture* texture = nullptr;  // null for an empty text
  int width = 0, height = 0;       // pixels as rendered
  float drawScale = 1;             // draw at width x drawScale, height x drawScale pixels
};

class TextCache {
 public:
  explicit TextCache(SDL_Renderer* renderer);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // False when the font files are missing (reported once; texts are then not drawn).
  bool ready() const { return ready_; }
  // `sizePx`: the font size in target pixels; the box is the text's rect in target pixels.
  // For the software renderer the texture is made in `color` (see SpriteCache::Texture); draw
  // it with DrawTint(color).
  const TextTexture& Get(const std::string& text, float sizePx, bool bold, TextAnchor alignment,
                         float boxWidthPx, float boxHeightPx, Color color);
  Color DrawTint(Color c) const { return exact_ ? Color::white() : c; }
  void EndFrame();
  size_t textureCount() const { return textures_.size(); }

  // The font files, for the error message and the tests.
  static std::string RegularFontPath();
  static std::string BoldFontPath();

 private:
  TTF_Font* Font(bool bold, int px);
  struct Entry {
    TextTexture tex;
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
