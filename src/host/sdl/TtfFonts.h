#pragma once
// The game's two faces through SDL2_ttf, for the text-fitting rule and the SDL text cache: body
// text in the DejaVu face the bootstrap installs, bold texts (titles, numbers) in the display
// face of assets/fonts. Wrapped texts are measured by setting them as the window does, and the
// last one set is kept, so the cache that asked for its size does not set it twice.
#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "host/draw/TextFonts.h"

namespace kg::host {

class TtfFonts final : public TextFonts {
 public:
  TtfFonts();
  ~TtfFonts() override;

  bool ready() const override { return ready_; }
  std::optional<Vector2> LineSize(const std::string& text, int px, bool bold) override;
  std::optional<Vector2> WrappedSize(const std::string& text, int px, bool bold, int width,
                                     TextAnchor alignment) override;

  // The face at `px`; null when it cannot be opened (reported once per size).
  TTF_Font* Font(bool bold, int px);
  // `text` wrapped to `width` in white, as WrappedSize measured it; the caller frees it.
  SDL_Surface* SetWrapped(const std::string& text, int px, bool bold, int width,
                          TextAnchor alignment);

  // The font files, for the error message and the tests.
  static std::string RegularFontPath();
  static std::string BoldFontPath();

 private:
  using WrapKey = std::tuple<std::string, int, bool, int, int>;
  bool ready_ = false;
  std::vector<unsigned char> regular_, bold_;  // font files, read once
  std::map<std::pair<bool, int>, TTF_Font*> fonts_;
  WrapKey lastKey_;
  SDL_Surface* last_ = nullptr;  // the last text WrappedSize set
};

}  // namespace kg::host
