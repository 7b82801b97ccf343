// [WebCanvas] what the browser's canvas asks of the page: the room's layer drawn, recorded or put
// back by its key and the page's size, colours packed to the page's bytes, clips on whole pixels
// and only when they change. The page's half (web/library.js) is the fake of FakePage.h.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "host/web/FakePage.h"
#include "host/web/WebCanvas.h"
#include "host/web/WebLayer.h"

namespace {

std::vector<std::string>& gCalls = kg::test::PageCalls();
int& gWidth = kg::test::PageWidth();
int& gHeight = kg::test::PageHeight();

using kg::host::Viewport;
using kg::host::WebCanvas;
using kg::host::WebLayer;

// One frame's layer as WorldPainter draws it: Begin, and the room with End when asked to draw.
// Returns what the page was asked.
std::vector<std::string> Frame(WebLayer* layer, uint64_t key) {
  gCalls.clear();
  WebCanvas canvas(Viewport::Fit(gWidth, gHeight), layer);
  if (canvas.BeginLayer(key)) {
    canvas.FillRect({0, 0, 1242, 2208}, {1, 1, 1, 1});
    canvas.EndLayer();
  }
  return gCalls;
}

TEST(WebCanvas, TheRoomIsRecordedOnItsKeysSecondFrameAndPutBackWhileKeyAndSizeHold) {
  const std::vector<std::string> drawn{"rect ffffffff"};
  const std::vector<std::string> recorded{"record", "rect ffffffff", "end"};
  const std::vector<std::string> put{"put"};
  struct Step {
    uint64_t key;
    int width;
    std::vector<std::string> page;
  };
  const std::vector<Step> steps{
      {7, 1242, drawn},     // a key seen once is drawn straight on the page
      {7, 1242, recorded},  // twice in a row: drawn into the layer, which goes on the page
      {7, 1242, put},       // then put back without drawing
      {7, 1242, put},       // and again
      {8, 1242, drawn},     // another room is drawn, not the layer
      {7, 1242, put},       // which still holds the first
      {9, 1242, drawn},     // a third room
      {9, 1242, recorded},  // is kept in its place
      {7, 1242, drawn},     // so the first is drawn again
      {7, 1242, recorded},  // and kept again
      {7, 1000, recorded},  // the page resized: the layer is of the old size
      {7, 1000, put},       // the new one holds
  };
  WebLayer layer;
  for (size_t i = 0; i < steps.size(); ++i) {
    gWidth = steps[i].width;
    EXPECT_EQ(Frame(&layer, steps[i].key), steps[i].page) << "frame " << i;
  }
  gWidth = 1242;
}

TEST(WebCanvas, WithoutALayerTheRoomIsDrawnEveryFrame) {
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(Frame(nullptr, 7), std::vector<std::string>{"rect ffffffff"}) << "frame " << i;
}

TEST(WebCanvas, ColoursGoToThePagePackedAsRoundedClampedBytes) {
  const struct {
    kg::Color colour;
    const char* page;
  } cases[] = {
      {{1, 0.5f, 0, 1}, "rect ff8000ff"},
      {{0.1f, 0.1f, 0.16f, 0.5f}, "rect 1a1a2980"},
      {{1.3f, -0.2f, 0.002f, 2}, "rect ff0001ff"},  // a tween's overshoot is clamped
      {{0, 0, 0, 0.001f}, nullptr},                 // invisible: nothing drawn
  };
  for (const auto& c : cases) {
    gCalls.clear();
    WebCanvas canvas(Viewport::Fit(gWidth, gHeight));
    canvas.FillRect({10, 10, 100, 100}, c.colour);
    EXPECT_EQ(gCalls, c.page ? std::vector<std::string>{c.page} : std::vector<std::string>{});
  }
}

TEST(WebCanvas, ClipsGrowToWholePixelsAndGoToThePageOnlyWhenTheyChange) {
  gWidth = 621;  // half the reference size: reference units are half pixels
  gHeight = 1104;
  gCalls.clear();
  {
    WebCanvas canvas(Viewport::Fit(gWidth, gHeight));
    // Reference x 11 ... 110 is pixels 5.5 ... 55, y 101 ... 1 (up) pixels 1053.5 ... 1103.5.
    canvas.SetClip({11, 1, 99, 100});
    canvas.SetClip({11, 1, 99, 100});
    canvas.SetClip({10.4f, 1, 99.4f, 100});  // within the same whole pixels
    canvas.SetClip({20, 1, 99, 100});
    canvas.ClearClip();
    canvas.ClearClip();
  }
  EXPECT_EQ(gCalls,
            (std::vector<std::string>{"clip 5 1053 50 51", "clip 10 1053 50 51", "unclip"}));
  gWidth = 1242;
  gHeight = 2208;
}

TEST(WebCanvas, ShapesWhollyOffTheCanvasAreNotHandedToThePage) {
  using kg::host::PointPx;
  // The canvas is 1242 x 2208 pixels, one a reference unit; each shape is drawn at (dx, dy).
  const kg::Color c{0.2f, 0.4f, 0.6f, 1};
  const kg::host::Picture picture{5, 40, 40};
  const struct {
    float dx, dy;
    bool drawn;
    const char* where;
  } cases[] = {
      {0, 0, true, "on the canvas"},
      {-60.5f, 0, true, "its right edge within the smoothing of the canvas's left edge"},
      {-62, 0, false, "left of the canvas"},
      {1222.5f, 0, true, "its left edge within the smoothing of the right edge"},
      {1224, 0, false, "right of it"},
      {0, -72, false, "above it"},
      {0, 2181, false, "below it"},
  };
  for (const auto& k : cases) {
    gCalls.clear();
    WebCanvas canvas(Viewport::Fit(gWidth, gHeight));
    // Pixel shapes within x 20 ... 60 (before dx), y 30 ... 70 (before dy).
    const PointPx poly[3] = {
        {20 + k.dx, 30 + k.dy}, {60 + k.dx, 30 + k.dy}, {40 + k.dx, 70 + k.dy}};
    canvas.FillPolygonPx(poly, c);
    canvas.FillCirclePx({40 + k.dx, 50 + k.dy}, 20, c);
    canvas.FillCapsulePx({30 + k.dx, 50 + k.dy}, {50 + k.dx, 50 + k.dy}, 10, c);
    const PointPx quad[4] = {{20 + k.dx, 30 + k.dy},
                             {60 + k.dx, 30 + k.dy},
                             {60 + k.dx, 70 + k.dy},
                             {20 + k.dx, 70 + k.dy}};
    canvas.DrawTextureQuadPx(&picture, quad, c);
    // Reference shapes: y up, so the same pixels are y 2138 ... 2178 (before -dy).
    canvas.FillRect({20 + k.dx, 2138 - k.dy, 40, 40}, c);
    canvas.FillRoundedRect({20 + k.dx, 2138 - k.dy, 40, 40}, 8, c);
    canvas.FillEllipse({40 + k.dx, 2158 - k.dy}, 20, 20, c);
    const kg::Vector2 ref[3] = {
        {20 + k.dx, 2138 - k.dy}, {60 + k.dx, 2138 - k.dy}, {40 + k.dx, 2178 - k.dy}};
    canvas.FillPolygon(ref, c);
    const std::vector<std::string> all{"polygon",       "ellipse",    "capsule", "image affine",
                                       "rect 336699ff", "round rect", "ellipse", "polygon"};
    EXPECT_EQ(gCalls, k.drawn ? all : std::vector<std::string>{}) << k.where;
  }
}

TEST(WebCanvas, APictureAtItsOwnSizeGoesOnWholePixelsAndAnyOtherWhereItFalls) {
  const kg::host::Picture text{3, 40, 20};
  const struct {
    kg::Rect at;  // reference units, one a pixel; y up
    kg::host::UvRect uv;
    const char* page;
  } cases[] = {
      // Within three quarters of a pixel of its size: its own size, about the same centre.
      {{10.3f, 2000.4f, 40.4f, 19.6f}, {}, "image 0 0 40 20 at 11 188 40 20"},
      {{10.3f, 2000.4f, 39.3f, 20.7f}, {}, "image 0 0 40 20 at 10 187 40 20"},
      // Stretched, or a part of it: drawn as asked.
      {{10.5f, 2000, 44, 20}, {}, "image 0 0 40 20 at 10.5 188 44 20"},
      {{10.5f, 2000, 20, 20}, {0, 0, 0.5f, 1}, "image 0 0 20 20 at 10.5 188 20 20"},
  };
  for (const auto& c : cases) {
    gCalls.clear();
    WebCanvas canvas(Viewport::Fit(gWidth, gHeight));
    canvas.DrawTexture(&text, c.at, {1, 1, 1, 1}, c.uv);
    EXPECT_EQ(gCalls, std::vector<std::string>{c.page});
  }
}

TEST(WebCanvas, ATurnedPictureNearItsOwnSizeIsDrawnUnfilteredAndAnyOtherFiltered) {
  using kg::host::PointPx;
  const kg::host::Picture part{7, 100, 50};
  const struct {
    float sx, sy;  // its sides drawn at these shares of its own
    float turn;    // radians
    int smooth;
  } cases[] = {
      {1, 1, 0, 0},        {1, 1, 0.7f, 0},     {0.9f, 1.1f, 2.5f, 0}, {0.95f, 0.95f, -1, 0},
      {0.85f, 1, 0.7f, 1}, {1, 1.15f, 0.7f, 1}, {0.5f, 0.5f, 0.3f, 1}, {2, 2, 0, 1},
  };
  for (const auto& c : cases) {
    gCalls.clear();
    kg::test::PageAffineSmoothing().clear();
    WebCanvas canvas(Viewport::Fit(gWidth, gHeight));
    const float cs = std::cos(c.turn), sn = std::sin(c.turn);
    const PointPx o{600, 1000};
    const PointPx across{o.x + cs * 100 * c.sx, o.y + sn * 100 * c.sx};
    const PointPx down{o.x - sn * 50 * c.sy, o.y + cs * 50 * c.sy};
    const PointPx quad[4] = {o, across, {across.x + down.x - o.x, across.y + down.y - o.y}, down};
    canvas.DrawTextureQuadPx(&part, quad, {1, 1, 1, 1});
    EXPECT_EQ(gCalls, std::vector<std::string>{"image affine"});
    EXPECT_EQ(kg::test::PageAffineSmoothing(), std::vector<int>{c.smooth})
        << c.sx << " x " << c.sy << " turned " << c.turn;
  }
}

}  // namespace
