#pragma once
// Measures texts the way TextCache lays them out, without a renderer: which size a text is set
// at in its rect (one line, else wrapped at spaces, else smaller) and how much room its ink
// takes. The layout check uses it to find texts that do not fit; it reads the same font files.
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/Math.h"

namespace kg::host {

struct TextFit {
  float scale = 1;       // the size it is set at, as a share of the asked size
  bool wrapped = false;  // broken over more than one line
  Vector2 ink;           // width and height the set text takes, in the units asked in
};

class TextMetrics {
 public:
  TextMetrics();
  ~TextMetrics();
  TextMetrics(const TextMetrics&) = delete;
  TextMetrics& operator=(const TextMetrics&) = delete;

  bool ready() const { return ready_; }
  // `size` and the box in the same units (canvas units for the check).
  TextFit Fit(const std::string& text, float size, bool bold, Vector2 box);
  // Width and height of `text` on one line (or its own lines) at `size`.
  Vector2 Measure(const std::string& text, float size, bool bold);
  // Lines of `text` wrapped to `width` at `size`, as TTF's wrapping breaks them (at spaces).
  std::vector<std::string> Wrap(const std::string& text, float size, bool bold, float width);

 private:
  TTF_Font* Font(bool bold, int px);
  bool ready_ = false;
  std::vector<unsigned char> regular_, bold_;
  std::map<std::pair<bool, int>, TTF_Font*> fonts_;
};

}  // namespace kg::host
