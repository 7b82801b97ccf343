#pragma once
// The page's fonts for the text-fitting rule: lines measured by the canvas (web/library.js),
// wrapped by the rule's own greedy wrapping; the lines of the last text wrapped are kept for
// setting it.
#include <string>
#include <tuple>
#include <vector>

#include "host/draw/TextFonts.h"

namespace kg::host {

class WebFonts final : public TextFonts {
 public:
  bool ready() const override { return true; }
  std::optional<Vector2> LineSize(const std::string& text, int px, bool bold) override;
  std::optional<Vector2> WrappedSize(const std::string& text, int px, bool bold, int width,
                                     TextAnchor alignment) override;
  // The lines of `text` wrapped to `width`, one per line break, as WrappedSize measured them.
  std::string Wrapped(const std::string& text, int px, bool bold, int width);

 private:
  const std::vector<std::string>& Lines(const std::string& text, int px, bool bold, int width);
  std::tuple<std::string, int, bool, int> lastKey_;
  std::vector<std::string> lastLines_;
};

}  // namespace kg::host
