#pragma once
// Measures texts for the layout check by the rule every host sets them by (TextFit.h), in the
// units the check asks in (canvas units: pixels of a full-size canvas), with a backend's fonts:
// which size a text is set at in its rect and how much room it takes.
#include <string>

#include "host/draw/TextFit.h"
#include "platform/base/Math.h"

namespace kg::host {

class TextFonts;

class TextMetrics {
 public:
  explicit TextMetrics(TextFonts& fonts) : fonts_(fonts) {}

  bool ready() const;
  // `size` and the box in the same units.
  TextFit Fit(const std::string& text, float size, bool bold, Vector2 box);

 private:
  TextFonts& fonts_;
};

}  // namespace kg::host
