/*
 * Opens the two font faces at whatever pixel sizes are asked for, and measures and sets text with
 * them. The constructor reads both files into memory, and Font opens sizes from those buffers on
 * demand. WrappedSize can only measure by rendering, so it keeps its last surface for SetWrapped
 * to hand over. If start-up fails, ready_ stays false and the measuring methods return nothing.
 */
#include "host/sdl/TtfFonts.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "host/sdl/AssetPaths.h"
#include "platform/base/Log.h"

namespace kg::host {

namespace {

// An unreadable file gives an empty vector, which the constructor takes as a missing font.
std::vector<unsigned char> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  return {std::istreambuf_iterator<char>(in), {}};
}

// Only the upper and middle left anchors set wrapped lines to the left; any other anchor centres
// them.
int WrapAlign(TextAnchor a) {
  return a == TextAnchor::UpperLeft || a == TextAnchor::MiddleLeft ? TTF_WRAPPED_ALIGN_LEFT
                                                                   : TTF_WRAPPED_ALIGN_CENTER;
}

}  // namespace

std::string TtfFonts::RegularFontPath() {
  return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}
// Titles and numbers (the bold texts) are set in the game's display face, kept with its licence
// in assets/fonts; without it they fall back to the plain face's bold.
std::string TtfFonts::BoldFontPath() {
  const std::filesystem::path display = AssetRoot() / "fonts" / "LeagueSpartan-ExtraBold.otf";
  std::error_code ec;
  if (!AssetRoot().empty() && std::filesystem::is_regular_file(display, ec))
    return display.string();
  return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
}

TtfFonts::TtfFonts() {
  // SDL_ttf may already have been started elsewhere, and then it is not started again.
  if (!TTF_WasInit() && TTF_Init() != 0) {
    Log::Error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
    return;
  }
  regular_ = ReadFile(RegularFontPath());
  bold_ = ReadFile(BoldFontPath());
  if (regular_.empty() || bold_.empty()) {
    Log::Error(std::string("cannot read the fonts ") + RegularFontPath() + " and " +
               BoldFontPath() +
               "; texts are not drawn (install fonts-dejavu-core: make bootstrap)");
    return;
  }
  ready_ = true;
}

// The fonts read from regular_ and bold_ while open. Closing them in the destructor's body comes
// before those members are destroyed.
TtfFonts::~TtfFonts() {
  if (last_) SDL_FreeSurface(last_);
  for (auto& [key, f] : fonts_) TTF_CloseFont(f);
}

TTF_Font* TtfFonts::Font(bool bold, int px) {
  const auto key = std::make_pair(bold, px);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  const auto& data = bold ? bold_ : regular_;
  // The stream points into the vector without copying it, so the font data must not change or move
  // while a font is open.
  SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
  // The 1 makes SDL_ttf close the stream itself, along with the font or when opening fails.
  TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, px) : nullptr;
  if (!f)
    Log::Error(std::string("cannot open the font at size ") + std::to_string(px) + ": " +
               TTF_GetError());
  // A null is stored as well, so a size that cannot be opened is tried and logged once.
  fonts_.emplace(key, f);
  return f;
}

std::optional<Vector2> TtfFonts::LineSize(const std::string& text, int px, bool bold) {
  TTF_Font* font = ready_ ? Font(bold, px) : nullptr;
  if (!font) return std::nullopt;
  if (text.find('\n') == std::string::npos) {
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return std::nullopt;
    return Vector2{static_cast<float>(w), static_cast<float>(h)};
  }
  // Its own lines stacked, as TTF sets them.
  int widest = 0, lines = 0;
  size_t start = 0;
  // The comparison includes the end of the text, so a closing line break counts as one more, empty
  // line: "ab" with a break after it has two. With a line skip of 24 and a font height of 22, that
  // makes 24 + 22 = 46 high.
  while (start <= text.size()) {
    const size_t end = std::min(text.find('\n', start), text.size());
    int w = 0, h = 0;
    const std::string line = text.substr(start, end - start);
    if (!line.empty()) TTF_SizeUTF8(font, line.c_str(), &w, &h);
    widest = std::max(widest, w);
    ++lines;
    start = end + 1;
  }
  return Vector2{static_cast<float>(widest),
                 static_cast<float>(TTF_FontLineSkip(font) * (lines - 1) + TTF_FontHeight(font))};
}

std::optional<Vector2> TtfFonts::WrappedSize(const std::string& text, int px, bool bold, int width,
                                             TextAnchor alignment) {
  WrapKey key{text, px, bold, width, WrapAlign(alignment)};
  // last_ is also null after SetWrapped has taken the surface, so the same text is then rendered
  // anew even though the key matches.
  if (!last_ || key != lastKey_) {
    if (last_) SDL_FreeSurface(last_);
    // Must be cleared before the early return below, or the freed surface would be freed again
    // later.
    last_ = nullptr;
    TTF_Font* font = ready_ ? Font(bold, px) : nullptr;
    if (!font) return std::nullopt;
    // Alignment is a setting of the shared font, left over from the previous text, so it is set
    // before every wrapped render.
    TTF_SetFontWrappedAlign(font, std::get<4>(key));
    last_ = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                           static_cast<Uint32>(width));
    lastKey_ = std::move(key);
  }
  if (!last_) return std::nullopt;
  return Vector2{static_cast<float>(last_->w), static_cast<float>(last_->h)};
}

// Measures first, which reuses the surface when WrappedSize was just called with the same
// arguments. The caller then owns the surface and must free it.
SDL_Surface* TtfFonts::SetWrapped(const std::string& text, int px, bool bold, int width,
                                  TextAnchor alignment) {
  if (!WrappedSize(text, px, bold, width, alignment)) return nullptr;
  SDL_Surface* s = last_;
  last_ = nullptr;
  return s;
}

}  // namespace kg::host
