#pragma once
// The browser's text cache: texts laid out by the rule the window host sets them by
// (host/draw/TextFit.h), on the page's measures (WebFonts), and set by the canvas in the game's
// font (DejaVu Sans, served beside the page) into offscreen canvases in their colour; DrawTint
// keeps only the alpha.
#include <map>
#include <string>
#include <tuple>

#include "host/draw/TextCache.h"
#include "host/web/Picture.h"
#include "host/web/WebFonts.h"
#include "platform/ui/Widgets.h"

namespace kg::host {

class WebTextCache final : public TextCache {
 public:
  WebTextCache() = default;
  ~WebTextCache() override;

  bool ready() const override { return true; }
  const TextTexture& Get(const std::string& text, float sizePx, bool bold, TextAnchor alignment,
                         float boxWidthPx, float boxHeightPx, Color color) override;
  Color DrawTint(Color c) const override { return {1, 1, 1, c.a}; }
  TextFonts* fonts() override { return &fonts_; }
  void EndFrame() override;
  size_t textureCount() const override { return textures_.size(); }

 private:
  struct Entry {
    TextTexture tex;
    Picture picture;  // tex.texture points here; id 0 for an empty text
    bool used = true;
    int idleFrames = 0;
  };
  WebFonts fonts_;
  std::map<std::tuple<std::string, int, bool, int, int, int, uint32_t>, Entry> textures_;
};

}  // namespace kg::host
