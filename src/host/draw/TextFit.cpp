/*
 * Picks the size and layout of a text by measuring it at trial sizes, and splits a text into lines
 * at its breaks and spaces. The fitting tries one line, then wrapping at shrinking sizes, then one
 * line again at whatever size is left; a measure that fails can leave the result's px at 0.
 * Nothing is kept between calls.
 */
#include "host/draw/TextFit.h"

#include <algorithm>
#include <cmath>

namespace kg::host {

namespace {

// Whole pixels: the picture is then drawn at its own size, which a software renderer copies
// without scaling.
int Quantise(float px) {
  return std::max(4, static_cast<int>(std::lround(px)));
}

}  // namespace

TextFit FitText(TextFonts& fonts, const std::string& text, float sizePx, bool bold,
                TextAnchor alignment, float boxWidthPx, float boxHeightPx) {
  TextFit fit;
  // The negated test refuses a NaN size too.
  if (!fonts.ready() || text.empty() || !(sizePx >= 1)) return fit;
  const int px = Quantise(sizePx);
  const int boxW = std::max(1, static_cast<int>(std::lround(boxWidthPx)));
  const int boxH = std::max(1, static_cast<int>(std::lround(boxHeightPx)));
  const bool multiLine = text.find('\n') != std::string::npos;
  // The floor of 4 px does not show in the scale: 10 px at k = 0.2 is set at 4, yet scale stays
  // 0.2.
  auto sized = [&](float k) {
    return std::max(4, static_cast<int>(std::lround(static_cast<float>(px) * k)));
  };
  auto single = [&](float k) {
    if (const auto ink = fonts.LineSize(text, sized(k), bold)) {
      fit.px = sized(k);
      fit.scale = k;
      fit.wrapped = false;
      fit.ink = *ink;
    }
    return fit;
  };
  // The scale at which the text fits on one line.
  float oneLine = 0;
  if (!multiLine)
    if (const auto one = fonts.LineSize(text, px, bold))
      oneLine = std::min({1.0f, static_cast<float>(boxW) / std::max(one->x, 1.0f),
                          static_cast<float>(boxH) * 1.3f / std::max(one->y, 1.0f)});
  if (oneLine >= 0.8f) return single(oneLine);
  const bool breakable = multiLine || text.find(' ') != std::string::npos;
  // Tries 1.0, 0.9 and so on to 0.5; the limit of 0.49 keeps that last step despite float
  // rounding.
  for (float k = 1.0f; breakable && k >= 0.49f; k -= 0.1f) {
    const auto ink = fonts.WrappedSize(text, sized(k), bold, boxW, alignment);
    if (!ink) break;
    const bool fits =
        ink->x <= static_cast<float>(boxW + 1) && ink->y <= static_cast<float>(boxH) * 1.1f;
    // A text with its own line breaks is not set smaller than half: it is cut by its box.
    if (fits || (multiLine && k < 0.55f)) {
      fit.px = sized(k);
      fit.scale = k;
      fit.wrapped = true;
      fit.ink = *ink;
      return fit;
    }
  }
  // The 2 % taken off leaves room for rounding up to a whole pixel size.
  if (!multiLine) return single(std::max(oneLine * 0.98f, 0.2f));
  return fit;
}

std::vector<std::string> WrapAtSpaces(TextFonts& fonts, const std::string& text, int px, bool bold,
                                      int width) {
  auto wider = [&](const std::string& line) {
    const auto size = fonts.LineSize(line, px, bold);
    return size && size->x > static_cast<float>(width);
  };
  std::vector<std::string> lines;
  size_t start = 0;
  // With <= an empty text, or the end after a final line break, still yields an empty line.
  while (start <= text.size()) {
    const size_t end = std::min(text.find('\n', start), text.size());
    const std::string para = text.substr(start, end - start);
    std::string line;
    size_t p = 0;
    while (p <= para.size()) {
      const size_t sp = std::min(para.find(' ', p), para.size());
      const std::string word = para.substr(p, sp - p);
      const std::string tried = line.empty() ? word : line + " " + word;
      // The first word of a line is taken unmeasured, so one wider than the box stays whole.
      if (!line.empty() && wider(tried)) {
        lines.push_back(line);
        line = word;
      } else {
        line = tried;
      }
      p = sp + 1;
    }
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

}  // namespace kg::host
