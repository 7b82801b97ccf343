#pragma once
// The browser's text cache: texts laid out as the window host lays them out (host/sdl/
// TextCache.h: one line when it fits, else wrapped at spaces, else set smaller), set by the
// canvas in the game's font (DejaVu Sans, served beside the page) into offscreen canvases in
// their colour; DrawTint keeps only the alpha.
#include <SDL.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "platform/ui/Widgets.h"

namespace kg::host {

struct TextTexture {
  SDL_Texture* texture = nullptr;  // null for an empty text
  int width = 0, height = 0;       // pixels as rendered
  float drawScale = 1;             // draw at width x drawScale, height x drawScale pixels
};

class TextCache {
 public:
  TextCache() = default;
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  bool ready() const { return true; }
  const TextTexture& Get(const std::string& text, float sizePx, bool bold, TextAnchor alignment,
                         float boxWidthPx, float boxHeightPx, Color color);
  Color DrawTint(Color c) const { return {1, 1, 1, c.a}; }
  void EndFrame();
  size_t textureCount() const { return textures_.size(); }

 private:
  struct Entry {
    TextTexture tex;
    std::unique_ptr<SDL_Texture> owned;
    bool used = true;
    int idleFrames = 0;
  };
  std::map<std::tuple<std::string, int, bool, int, int, int, uint32_t>, Entry> textures_;
};

}  // namespace kg::host
