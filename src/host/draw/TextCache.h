#pragma once
// Texts as pictures, set by a host's backend: body text in the DejaVu face, bold texts (titles,
// numbers) in the game's display face. A text is laid out to fit its rect: one line when it
// fits, else wrapped at spaces, and when even that overflows the rect it is set smaller, so a
// long price never spills out of its button.
#include <cstddef>
#include <string>

#include "platform/base/Math.h"
#include "platform/ui/Widgets.h"

namespace kg::host {

class Picture;
class TextFonts;

struct TextTexture {
  const Picture* texture = nullptr;  // null for an empty text
  int width = 0, height = 0;         // pixels as rendered
  float drawScale = 1;               // draw at width x drawScale, height x drawScale pixels
};

class TextCache {
 public:
  TextCache() = default;
  virtual ~TextCache() = default;
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // False when the fonts are missing (reported once; texts are then not drawn).
  virtual bool ready() const = 0;
  // `sizePx`: the font size in target pixels; the box is the text's rect in target pixels.
  // A backend may make the picture already in `color`; draw it with DrawTint(color).
  virtual const TextTexture& Get(const std::string& text, float sizePx, bool bold,
                                 TextAnchor alignment, float boxWidthPx, float boxHeightPx,
                                 Color color) = 0;
  virtual Color DrawTint(Color c) const = 0;
  // The fonts it sets texts with, for a painter that lays a text out itself (a line revealed
  // letter by letter); null when it has none to lend.
  virtual TextFonts* fonts() { return nullptr; }
  // Drops texts not used for a while (call once a frame, after drawing).
  virtual void EndFrame() = 0;
  virtual size_t textureCount() const = 0;
};

}  // namespace kg::host
