// [InterfacePainter] the interface drawn on a canvas that only records its calls, with caches
// that make their pictures in their colour and leave only the alpha to the draw, as the
// browser's do: which part of which picture lands where, asked for at which pixel size, with
// which tint. The window's pixels are tested elsewhere; this is what every other backend gets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/draw/Canvas.h"
#include "host/draw/InterfacePainter.h"
#include "host/draw/SpriteCache.h"
#include "host/draw/TextCache.h"
#include "host/draw/TextFit.h"
#include "host/draw/TextFonts.h"
#include "platform/ui/Widgets.h"

namespace {

using kg::Color;
using kg::Rect;
using kg::host::Picture;

// The painters never look inside a picture; any address stands for one.
char gPictureToken;
const Picture* const kPicture = reinterpret_cast<const Picture*>(&gPictureToken);

// One recorded texture draw. The rectangle is in canvas units with y growing upwards, while uv is
// a fraction of the picture counted from its top.
struct Drawn {
  Rect rect;
  Color tint;
  kg::host::UvRect uv;
};

// Keeps texture draws in the order they come and only counts the plain shapes. The viewport starts
// at 0,0, so a length in pixels is the length in units times the scale.
class RecordingCanvas final : public kg::host::Canvas {
 public:
  explicit RecordingCanvas(float scale) : Canvas(kg::host::Viewport{0, 0, scale}) {}
  void SetClip(const Rect&) override {}
  void ClearClip() override {}
  void FillRect(const Rect&, Color) override { ++fills; }
  void FillRoundedRect(const Rect&, float, Color) override { ++fills; }
  void FillEllipse(kg::Vector2, float, float, Color) override { ++fills; }
  void FillPolygon(std::span<const kg::Vector2>, Color) override { ++fills; }
  using Canvas::DrawTexture;
  // This override would hide the base class's other DrawTexture overloads from callers of this
  // class, hence the using declaration before it.
  void DrawTexture(const Picture* p, const Rect& r, Color tint, kg::host::UvRect uv) override {
    if (p == kPicture) drawn.push_back({r, tint, uv});
  }
  void DrawTexturePolygon(const Picture*, const Rect&, std::span<const kg::Vector2>,
                          Color) override {}
  void FillPolygonPx(std::span<const kg::host::PointPx>, Color) override { ++fills; }
  void FillCirclePx(kg::host::PointPx, float, Color) override { ++fills; }
  void FillCapsulePx(kg::host::PointPx, kg::host::PointPx, float, Color) override { ++fills; }
  void DrawTextureQuadPx(const Picture*, const kg::host::PointPx[4], Color) override {}
  std::vector<Drawn> drawn;
  int fills = 0;
};

// Stands for a cache that puts the colour into the picture itself. It notes the size and the
// colour of each request, at the same index in asked and tints, and answers every one with the
// same picture.
class ColouredSprites final : public kg::host::SpriteCache {
 public:
  kg::host::SpriteLook Look(const std::string&) override {
    return {kg::host::SpriteKind::Svg, Color::white(), 0};
  }
  const Picture* Texture(const std::string&, float w, float h, Color tint) override {
    asked.push_back({w, h});
    tints.push_back(tint);
    return kPicture;
  }
  // The colour is already in the picture, so the draw may add only the alpha: {1, 0.2, 0.2, 0.5}
  // becomes {1, 1, 1, 0.5}. Passing the colour on as well would apply it twice, turning a green of
  // 0.2 into 0.04.
  Color DrawTint(Color tint) const override { return {1, 1, 1, tint.a}; }
  void EndFrame() override {}
  size_t textureCount() const override { return 0; }
  std::vector<kg::Vector2> asked;
  std::vector<Color> tints;
};

// Notes the pixel size and box of each request and hands back one fixed picture whatever the text,
// so the drawn rectangle depends only on the box, the alignment and that picture's measures.
class ColouredTexts final : public kg::host::TextCache {
 public:
  bool ready() const override { return true; }
  const kg::host::TextTexture& Get(const std::string&, float sizePx, bool, kg::TextAnchor,
                                   float boxW, float boxH, Color) override {
    asked.push_back({sizePx, boxW, boxH});
    return set_;
  }
  Color DrawTint(Color c) const override { return {1, 1, 1, c.a}; }
  void EndFrame() override {}
  size_t textureCount() const override { return 0; }
  struct Ask {
    float sizePx, boxW, boxH;
  };
  std::vector<Ask> asked;

 private:
  // A picture of 100 x 40 pixels set at twice the size asked: drawn at half its pixels.
  kg::host::TextTexture set_{kPicture, 100, 40, 0.5f};
};

void ExpectRect(const Rect& got, const Rect& want, const std::string& what) {
  EXPECT_FLOAT_EQ(got.x, want.x) << what;
  EXPECT_FLOAT_EQ(got.y, want.y) << what;
  EXPECT_FLOAT_EQ(got.width, want.width) << what;
  EXPECT_FLOAT_EQ(got.height, want.height) << what;
}

TEST(InterfacePainterCanvas, FillsCutThePictureAndItsPartAndTintsKeepOnlyTheAlpha) {
  struct Case {
    const char* what;
    kg::FillMethod method;
    float amount;
    Rect part;
    kg::host::UvRect uv;
  };
  // At a scale of 0.5 this is 200 x 40 pixels. A quarter across keeps 400 * 0.25 = 100 units from
  // the left. Two fifths up keeps 80 * 0.4 = 32 units from the bottom, which is the lower part of
  // the picture, so its uv starts at 1 - 0.4 = 0.6.
  const Rect rect{100, 200, 400, 80};
  const std::vector<Case> cases = {
      {"a quarter across",
       kg::FillMethod::Horizontal,
       0.25f,
       {100, 200, 100, 80},
       {0, 0, 0.25f, 1}},
      {"two fifths up", kg::FillMethod::Vertical, 0.4f, {100, 200, 400, 32}, {0, 0.6f, 1, 0.4f}},
      {"full", kg::FillMethod::Horizontal, 1, rect, {0, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    // Canvas and caches are made anew for each case, so the recorded lists start empty and index 0
    // is this case's own draw.
    RecordingCanvas canvas(0.5f);
    ColouredSprites sprites;
    ColouredTexts texts;
    kg::host::InterfacePainter ui(canvas, sprites, texts);
    kg::Image image;
    image.sprite = "icon";
    image.color = {1, 0.2f, 0.2f, 0.5f};
    image.type = kg::ImageType::Filled;
    image.fillMethod = c.method;
    image.fillAmount = c.amount;
    ui.DrawImage(image, rect, nullptr);
    // An assertion that stops the test, because the checks below read element 0.
    ASSERT_EQ(canvas.drawn.size(), 1u) << c.what;
    // The whole sprite is made at the element's pixel size, in the element's colour.
    ASSERT_EQ(sprites.asked.size(), 1u) << c.what;
    // The size asked for is that of the full rectangle even when a quarter is shown, so it stays
    // the same while a fill moves.
    EXPECT_FLOAT_EQ(sprites.asked[0].x, 200) << c.what;
    EXPECT_FLOAT_EQ(sprites.asked[0].y, 40) << c.what;
    EXPECT_FLOAT_EQ(sprites.tints[0].g, 0.2f) << c.what;
    ExpectRect(canvas.drawn[0].rect, c.part, c.what);
    EXPECT_FLOAT_EQ(canvas.drawn[0].uv.x, c.uv.x) << c.what;
    EXPECT_FLOAT_EQ(canvas.drawn[0].uv.y, c.uv.y) << c.what;
    EXPECT_FLOAT_EQ(canvas.drawn[0].uv.w, c.uv.w) << c.what;
    EXPECT_FLOAT_EQ(canvas.drawn[0].uv.h, c.uv.h) << c.what;
    EXPECT_FLOAT_EQ(canvas.drawn[0].tint.r, 1) << c.what;
    EXPECT_FLOAT_EQ(canvas.drawn[0].tint.a, 0.5f) << c.what;
  }
}

TEST(InterfacePainterCanvas, ATextIsAskedForInPixelsAndDrawnAtTheSizeItWasSetAt) {
  RecordingCanvas canvas(0.5f);
  ColouredSprites sprites;
  ColouredTexts texts;
  kg::host::InterfacePainter ui(canvas, sprites, texts);
  kg::Text text;
  text.text = "Train";
  text.fontSize = 40;
  text.color = {0, 0, 0, 0.8f};
  text.alignment = kg::TextAnchor::MiddleCenter;
  ui.DrawText(text, {0, 0, 600, 100}, nullptr);
  ASSERT_EQ(texts.asked.size(), 1u);
  // The canvas scale of 0.5 turns the font size of 40 into 20 pixels and the 600 x 100 box into
  // 300 x 50.
  EXPECT_FLOAT_EQ(texts.asked[0].sizePx, 20);
  EXPECT_FLOAT_EQ(texts.asked[0].boxW, 300);
  EXPECT_FLOAT_EQ(texts.asked[0].boxH, 50);
  // The position follows from the drawn size of 100 x 40 units: (600 - 100) / 2 = 250 across and
  // (100 - 40) / 2 = 30 up.
  ASSERT_EQ(canvas.drawn.size(), 1u);
  // 100 x 40 pixels at half their size, in a canvas of half scale: 100 x 40 units, centred.
  ExpectRect(canvas.drawn[0].rect, {250, 30, 100, 40}, "centred text");
  EXPECT_FLOAT_EQ(canvas.drawn[0].tint.r, 1);
  EXPECT_FLOAT_EQ(canvas.drawn[0].tint.a, 0.8f);
}

// Fonts of plain arithmetic: each character (code point) half the size wide, a line 1.2 times
// the size high; and a cache that sets each text it is asked for on one line by them, so what
// is drawn where shows which letters the painter asked for on which line.
class CountedFonts final : public kg::host::TextFonts {
 public:
  bool ready() const override { return true; }
  // The width is that of the longest line and the height counts every line break, so an empty text
  // is 0 wide and one line high.
  std::optional<kg::Vector2> LineSize(const std::string& text, int px, bool) override {
    size_t widest = 0, lines = 1, run = 0;
    for (unsigned char c : text) {
      if (c == '\n') {
        ++lines;
        run = 0;
      } else if ((c & 0xC0) != 0x80) {
        // Bytes of the form 10xxxxxx continue a UTF-8 character and are passed over, so
        // "Caf\xC3\xA9" counts 4 characters in 5 bytes and is 40 wide at size 20.
        widest = std::max(widest, ++run);
      }
    }
    return kg::Vector2{static_cast<float>(widest) * static_cast<float>(px) * 0.5f,
                       static_cast<float>(lines) * static_cast<float>(px) * 1.2f};
  }
  std::optional<kg::Vector2> WrappedSize(const std::string& text, int px, bool bold, int width,
                                         kg::TextAnchor) override {
    std::string joined;
    // The wrapping measures through this object's own LineSize, so the breaks and the size
    // returned rest on the same arithmetic.
    for (const auto& l : kg::host::WrapAtSpaces(*this, text, px, bold, width))
      joined += (joined.empty() ? "" : "\n") + l;
    return LineSize(joined, px, bold);
  }
};

class LineTexts final : public kg::host::TextCache {
 public:
  bool ready() const override { return true; }
  // The result refers to a member that the next call overwrites, so a caller has to draw one line
  // before it asks for the next.
  const kg::host::TextTexture& Get(const std::string& text, float sizePx, bool bold, kg::TextAnchor,
                                   float, float, Color) override {
    asked.push_back(text);
    const auto size = fonts_.LineSize(text, static_cast<int>(sizePx), bold);
    set_ = {kPicture, static_cast<int>(size->x), static_cast<int>(size->y), 1};
    return set_;
  }
  Color DrawTint(Color c) const override { return {1, 1, 1, c.a}; }
  // The same fonts that Get measures with, so the lines the painter breaks and the pictures it
  // receives agree in width.
  kg::host::TextFonts* fonts() override { return &fonts_; }
  void EndFrame() override {}
  size_t textureCount() const override { return 0; }
  std::vector<std::string> asked;

 private:
  CountedFonts fonts_;
  kg::host::TextTexture set_;
};

// layoutText is the whole line and text the part shown so far. "Hello world" is 110 wide and
// breaks in a box of 80, but "Hello w" is 70 and would fit on one line by itself; its w must still
// stand on the second line, or it would jump there as more letters appear.
TEST(InterfacePainterCanvas, ARevealedTextIsDrawnWhereItsWholeLineSetsIt) {
  struct Piece {
    std::string text;
    Rect rect;
  };
  struct Case {
    const char* what;
    std::string layout, text;
    // Centring goes by the whole line: "world" is 50 wide and starts at (80 - 50) / 2 = 15, and so
    // does its shown part "wo", which centred by itself would start at 30. The two lines are 48
    // high together, so they fill 26 to 74 of the box.
    kg::TextAnchor alignment;
    float boxW;
    // The pieces expected, from the top line down. With the text at the top of the box the first
    // line's lower edge is at 100 - 24 = 76 and the second's at 52.
    std::vector<Piece> drawn;
  };
  // Size 20: letters 10 wide, lines 24 high; the box is 100 high, its top at 100.
  const std::vector<Case> cases = {
      {"a word's first letter on the line the whole word ends on",
       "Hello world",
       "Hello w",
       kg::TextAnchor::UpperLeft,
       80,
       {{"Hello", {0, 76, 50, 24}}, {"w", {0, 52, 10, 24}}}},
      {"centred: a line's shown part where the whole line is centred",
       "Hi there world",
       "Hi there wo",
       kg::TextAnchor::MiddleCenter,
       80,
       {{"Hi there", {0, 50, 80, 24}}, {"wo", {15, 26, 20, 24}}}},
      {"letters are code points, not bytes",
       "Caf\xC3\xA9 ol\xC3\xA9",
       "Caf\xC3\xA9 o",
       kg::TextAnchor::UpperLeft,
       50,
       {{"Caf\xC3\xA9", {0, 76, 40, 24}}, {"o", {0, 52, 10, 24}}}},
      {"the whole line shown",
       "Go",
       "Go",
       kg::TextAnchor::MiddleCenter,
       200,
       {{"Go", {90, 38, 20, 24}}}},
      {"a text that is no part of its line is set as itself",
       "Hello world",
       "Bye",
       kg::TextAnchor::UpperLeft,
       80,
       {{"Bye", {0, 76, 30, 24}}}},
  };
  for (const Case& c : cases) {
    // At a scale of 1 units and pixels are the same, so the expected rectangles need no
    // conversion.
    RecordingCanvas canvas(1);
    ColouredSprites sprites;
    LineTexts texts;
    kg::host::InterfacePainter ui(canvas, sprites, texts);
    kg::Text text;
    text.layoutText = c.layout;
    text.text = c.text;
    text.fontSize = 20;
    text.alignment = c.alignment;
    ui.DrawText(text, {0, 0, c.boxW, 100}, nullptr);
    // One request and one draw for each shown line; the sizes must match before the loop indexes
    // all three lists together.
    ASSERT_EQ(texts.asked.size(), c.drawn.size()) << c.what;
    ASSERT_EQ(canvas.drawn.size(), c.drawn.size()) << c.what;
    for (size_t i = 0; i < c.drawn.size(); ++i) {
      EXPECT_EQ(texts.asked[i], c.drawn[i].text) << c.what;
      // The brackets make a std::string of the right-hand part first; without them this would add
      // two character pointers, which does not compile.
      ExpectRect(canvas.drawn[i].rect, c.drawn[i].rect, c.what + (" / " + c.drawn[i].text));
    }
  }
}

}  // namespace
