// [TextFit] the one rule every host sets its texts by, on fonts whose measures are plain
// arithmetic: each character half its size wide, a line 1.2 times its size high, wrapping at
// spaces. What size and layout a text gets in its box, and how the greedy wrapping breaks lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/draw/TextFit.h"
#include "host/draw/TextFonts.h"

namespace {

// Counts bytes as characters, which holds for the plain ASCII texts used here. The two flags let a
// test take away all measuring or the wrapping alone.
class SumFonts final : public kg::host::TextFonts {
 public:
  bool ready() const override { return ready_; }
  std::optional<kg::Vector2> LineSize(const std::string& text, int px, bool) override {
    size_t widest = 0, lines = 1, run = 0;
    for (char c : text) {
      if (c == '\n') {
        ++lines;
        run = 0;
      } else {
        widest = std::max(widest, ++run);
      }
    }
    return kg::Vector2{static_cast<float>(widest) * static_cast<float>(px) * 0.5f,
                       static_cast<float>(lines) * static_cast<float>(px) * 1.2f};
  }
  std::optional<kg::Vector2> WrappedSize(const std::string& text, int px, bool bold, int width,
                                         kg::TextAnchor) override {
    // Only the wrapping fails; LineSize still answers, so a text can still be measured on one
    // line.
    if (failWrap_) return std::nullopt;
    std::string joined;
    for (const auto& l : kg::host::WrapAtSpaces(*this, text, px, bold, width))
      joined += (joined.empty() ? "" : "\n") + l;
    return LineSize(joined, px, bold);
  }
  bool ready_ = true;
  bool failWrap_ = false;
};

// At size 40 a character is 20 wide. "Trainer" is 140 against 126 and fits at 36, where 7 * 18 =
// 126. "Bench Press" is 220 against 165, too far over to shrink, so it breaks into two lines of
// 100. "Championship" has no space to break at and goes down to 16, where 12 * 8 = 96 fits in 100.
TEST(TextFit, PicksTheSizeAndLayoutTheRuleGivesEachTextInItsBox) {
  struct Case {
    const char* what;
    std::string text;
    float size, boxW, boxH;
    int px;  // 0: not set
    // Also true for a text that brings its own line breaks.
    bool wrapped;
  };
  const std::vector<Case> cases = {
      {"fits on one line at its size", "Train", 40, 200, 60, 40, false},
      {"a little too wide: a little smaller on one line", "Trainer", 40, 126, 60, 36, false},
      {"a short box sets one line smaller too", "Go", 40, 200, 30, 33, false},
      {"too wide with spaces: wrapped at its size", "Bench Press", 40, 130, 120, 40, true},
      {"a quarter too wide: wrapped, not shrunk", "Bench Press", 40, 165, 120, 40, true},
      {"wrapped, then smaller until the lines fit", "Bench Press Today", 40, 130, 60, 20, true},
      {"one word far too wide: one line as small as it takes", "Championship", 40, 100, 60, 16,
       false},
      {"never below a fifth of its size", "Supercalifragilistic", 40, 10, 60, 8, false},
      {"its own line breaks stay, down to half its size", "One\nTwo\nThree", 40, 300, 50, 20, true},
      {"an empty text is not set", "", 40, 200, 60, 0, false},
      {"a size under a pixel is not set", "Train", 0.5f, 200, 60, 0, false},
  };
  SumFonts fonts;
  for (const Case& c : cases) {
    const kg::host::TextFit fit = kg::host::FitText(fonts, c.text, c.size, false,
                                                    kg::TextAnchor::MiddleCenter, c.boxW, c.boxH);
    EXPECT_EQ(fit.px, c.px) << c.what;
    EXPECT_EQ(fit.wrapped, c.wrapped) << c.what;
    // A text with its own breaks stops shrinking at half its size even if it is still too high:
    // three lines at 20 are 72 high in a box of 50. It is therefore left out of the bounds below.
    if (fit.px > 0 && fit.wrapped && c.text.find('\n') == std::string::npos) {
      // Wrapped lines may be a pixel wider and a tenth higher than the box.
      EXPECT_LE(fit.ink.x, c.boxW + 1) << c.what;
      EXPECT_LE(fit.ink.y, c.boxH * 1.1f) << c.what;
    }
  }
}

TEST(TextFit, FontsThatCannotMeasureOrWrapLeaveTheTextUnsetOrOnOneLine) {
  SumFonts fonts;
  fonts.ready_ = false;
  EXPECT_EQ(kg::host::FitText(fonts, "Train", 40, false, kg::TextAnchor::MiddleCenter, 200, 60).px,
            0);
  fonts.ready_ = true;
  // The table above wraps this text in this box at its full size. Without wrapping it has to
  // shrink on one line, to 23 or less: 11 characters are 126.5 wide at 23 and 132 at 24.
  fonts.failWrap_ = true;
  const kg::host::TextFit fit =
      kg::host::FitText(fonts, "Bench Press", 40, false, kg::TextAnchor::MiddleCenter, 130, 120);
  EXPECT_FALSE(fit.wrapped);
  EXPECT_GT(fit.px, 0);
  EXPECT_LE(fit.ink.x, 130.0f);
}

// A line that fills the width exactly still fits: "a bb" is 40 wide and stays whole at 40, but
// breaks at 30. "enormousword" is 120 wide in 60 and gets a line to itself uncut. An empty text
// gives one empty line, not none.
TEST(TextFit, WrapsGreedilyAtSpacesAndKeepsALongWordWhole) {
  struct Case {
    std::string text;
    int width;  // at 20 px: 10 px a character
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"a bb ccc", 80, {"a bb ccc"}},
      {"a bb ccc", 40, {"a bb", "ccc"}},
      {"a bb ccc", 30, {"a", "bb", "ccc"}},
      {"tiny enormousword x", 60, {"tiny", "enormousword", "x"}},
      {"one\ntwo three", 60, {"one", "two", "three"}},
      {"", 60, {""}},
  };
  SumFonts fonts;
  for (const Case& c : cases)
    EXPECT_EQ(kg::host::WrapAtSpaces(fonts, c.text, 20, false, c.width), c.lines)
        << c.text << " in " << c.width;
}

}  // namespace
