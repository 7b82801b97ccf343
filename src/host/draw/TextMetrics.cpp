#include "host/draw/TextMetrics.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "host/sdl/SdlTextCache.h"
#include "platform/base/Log.h"

namespace kg::host {

namespace {

// Sizes are measured in whole points of the asked unit, as TextCache renders whole pixels.
int Points(float size) {
  return std::max(4, static_cast<int>(std::lround(size)));
}

std::vector<unsigned char> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

TextMetrics::TextMetrics() {
  if (!TTF_WasInit() && TTF_Init() != 0) {
    Log::Error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
    return;
  }
  regular_ = ReadFile(SdlTextCache::RegularFontPath());
  bold_ = ReadFile(SdlTextCache::BoldFontPath());
  ready_ = !regular_.empty() && !bold_.empty();
}

TextMetrics::~TextMetrics() {
  for (auto& [key, f] : fonts_) TTF_CloseFont(f);
}

TTF_Font* TextMetrics::Font(bool bold, int px) {
  const auto key = std::make_pair(bold, px);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  const auto& data = bold ? bold_ : regular_;
  SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
  TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, px) : nullptr;
  fonts_.emplace(key, f);
  return f;
}

Vector2 TextMetrics::Measure(const std::string& text, float size, bool bold) {
  TTF_Font* font = ready_ ? Font(bold, Points(size)) : nullptr;
  if (!font) return {};
  const float k = size / static_cast<float>(Points(size));
  int widest = 0, lines = 0;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t end = std::min(text.find('\n', start), text.size());
    int w = 0, h = 0;
    const std::string line = text.substr(start, end - start);
    if (!line.empty()) TTF_SizeUTF8(font, line.c_str(), &w, &h);
    widest = std::max(widest, w);
    ++lines;
    start = end + 1;
  }
  return {static_cast<float>(widest) * k,
          static_cast<float>(TTF_FontLineSkip(font) * (lines - 1) + TTF_FontHeight(font)) * k};
}

std::vector<std::string> TextMetrics::Wrap(const std::string& text, float size, bool bold,
                                           float width) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t end = std::min(text.find('\n', start), text.size());
    const std::string para = text.substr(start, end - start);
    // Greedy: as many words as fit; a word wider than the line stands alone on its line.
    std::string line;
    size_t p = 0;
    while (p <= para.size()) {
      const size_t sp = std::min(para.find(' ', p), para.size());
      const std::string word = para.substr(p, sp - p);
      const std::string tried = line.empty() ? word : line + " " + word;
      if (!line.empty() && Measure(tried, size, bold).x > width) {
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

TextFit TextMetrics::Fit(const std::string& text, float size, bool bold, Vector2 box) {
  TextFit fit;
  if (!ready_ || text.empty() || !(size > 0)) return fit;
  const bool multiLine = text.find('\n') != std::string::npos;
  const Vector2 one = Measure(text, size, bold);
  // The same choices as TextCache::Get, in the same order.
  if (!multiLine && one.x > 0) {
    const float k = std::min({1.0f, box.x / one.x, box.y * 1.3f / std::max(one.y, 1.0f)});
    if (k >= 0.8f) {
      fit.scale = k;
      fit.ink = one * k;
      return fit;
    }
  }
  const bool breakable = multiLine || text.find(' ') != std::string::npos;
  for (float k = 1.0f; breakable && k >= 0.49f; k -= 0.1f) {
    const std::vector<std::string> lines = Wrap(text, size * k, bold, box.x);
    float widest = 0;
    for (const auto& l : lines) widest = std::max(widest, Measure(l, size * k, bold).x);
    std::string joined;
    for (size_t i = 0; i < lines.size(); ++i) joined += (i ? "\n" : "") + lines[i];
    const Vector2 ink{widest, Measure(joined, size * k, bold).y};
    if ((ink.x <= box.x + 1 && ink.y <= box.y * 1.1f) || (multiLine && k < 0.55f)) {
      fit.scale = k;
      fit.wrapped = lines.size() > 1;
      fit.ink = ink;
      return fit;
    }
  }
  const float k = one.x > 0 ? std::max(std::min(1.0f, box.x / one.x) * 0.98f, 0.2f) : 1.0f;
  fit.scale = k;
  fit.ink = one * k;
  return fit;
}

}  // namespace kg::host
