/*
 * Measures text in the page's fonts, in pixels, and wraps it to a width. WrappedSize and Wrapped
 * both go through Lines, which keeps the last wrapping, so measuring a text and then setting it
 * wraps once.
 */
#include "host/web/WebFonts.h"

#include <algorithm>

#include "host/draw/TextFit.h"
#include "host/web/PageCanvas.h"

namespace kg::host {

std::optional<Vector2> WebFonts::LineSize(const std::string& text, int px, bool bold) {
  int widest = 0, lines = 0;
  size_t start = 0;
  // `<=` gives an empty text one line and counts a trailing break: "a\n" runs with start at 0 and
  // 2, so it is two lines high.
  while (start <= text.size()) {
    const size_t end = std::min(text.find('\n', start), text.size());
    widest = std::max(widest, kg_text_width(text.substr(start, end - start).c_str(), px, bold));
    ++lines;
    start = end + 1;
  }
  return Vector2{static_cast<float>(widest),
                 static_cast<float>(kg_text_line_height(px, bold ? 1 : 0) * lines)};
}

const std::vector<std::string>& WebFonts::Lines(const std::string& text, int px, bool bold,
                                                int width) {
  auto key = std::make_tuple(text, px, bold, width);
  // An empty result is never reused, which covers a first call whose key equals the default one.
  // The reference returned holds until another key is wrapped.
  if (key != lastKey_ || lastLines_.empty()) {
    lastLines_ = WrapAtSpaces(*this, text, px, bold, width);
    lastKey_ = std::move(key);
  }
  return lastLines_;
}

std::optional<Vector2> WebFonts::WrappedSize(const std::string& text, int px, bool bold, int width,
                                             TextAnchor) {
  const std::vector<std::string>& lines = Lines(text, px, bold, width);
  int widest = 0;
  for (const std::string& l : lines) widest = std::max(widest, kg_text_width(l.c_str(), px, bold));
  return Vector2{
      static_cast<float>(widest),
      static_cast<float>(kg_text_line_height(px, bold ? 1 : 0) * static_cast<int>(lines.size()))};
}

std::string WebFonts::Wrapped(const std::string& text, int px, bool bold, int width) {
  const std::vector<std::string>& lines = Lines(text, px, bold, width);
  std::string joined;
  for (size_t i = 0; i < lines.size(); ++i) joined += (i ? "\n" : "") + lines[i];
  return joined;
}

}  // namespace kg::host
