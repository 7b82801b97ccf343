#pragma once
// What the text-fitting rule (TextFit.h) asks of a backend's fonts. Sizes are whole pixels;
// widths and heights are those of the picture the backend would make.
#include <optional>
#include <string>

#include "platform/base/Math.h"
#include "platform/ui/Widgets.h"

namespace kg::host {

class TextFonts {
 public:
  TextFonts() = default;
  virtual ~TextFonts() = default;
  TextFonts(const TextFonts&) = delete;
  TextFonts& operator=(const TextFonts&) = delete;

  // False when the font files are missing: nothing can be measured or set.
  virtual bool ready() const = 0;
  // `text` set on one line (each of its own lines, when it has line breaks); nothing when it
  // cannot be measured.
  virtual std::optional<Vector2> LineSize(const std::string& text, int px, bool bold) = 0;
  // `text` wrapped at spaces to `width`, as this backend wraps and sets it; nothing when it
  // cannot be set.
  virtual std::optional<Vector2> WrappedSize(const std::string& text, int px, bool bold, int width,
                                             TextAnchor alignment) = 0;
};

}  // namespace kg::host
