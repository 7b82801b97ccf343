// [SpriteResize] a part's picture at a new size: a frame never waits for it when the part has a
// picture at another size (that one is drawn scaled); the new size is made once it has held for
// a few frames, a few parts a frame; a part seen for the first time is made at once.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "host/draw/FigurePainter.h"
#include "host/draw/FigureParts.h"
#include "host/draw/RasterBudget.h"
#include "host/sdl/Screenshot.h"
#include "host/sdl/SdlCanvas.h"
#include "host/sdl/SdlSpriteCache.h"
#include "platform/scene/Figure.h"

namespace {

using Budget = kg::host::RasterBudget;

TEST(SpriteResize, ANewSizeIsMadeOnlyOnceItHoldsAndAFewPartsAFrame) {
  // Six parts of one colour, drawn at the figure heights of each frame (two heights in a frame:
  // two figures of the same colours, one larger).
  const std::vector<std::string> keys = {"glove", "hand", "shoe", "thigh", "shin", "forearm"};
  std::vector<const kg::host::FigurePiece*> parts;
  for (const kg::host::FigurePiece& p : kg::host::FigurePieces())
    for (const std::string& k : keys)
      if (p.key == k) parts.push_back(&p);
  ASSERT_EQ(parts.size(), keys.size());
  const int n = static_cast<int>(parts.size());
  const int hold = Budget::kHoldFrames, per = Budget::kPerFrame;
  // Frames to make all six once the new size may be made.
  const int spread = (n + per - 1) / per;

  auto repeat = [](std::vector<std::vector<int>> frames, std::vector<int> heights, int times) {
    for (int i = 0; i < times; ++i) frames.push_back(heights);
    return frames;
  };
  const struct {
    const char* what;
    std::vector<std::vector<int>> frames;  // the heights drawn in each frame
    int allExactFrom;  // the first frame from which every part has its exact picture
  } cases[] = {
      {"first seen: every part made in its first frame, past the budget", {{300}, {300}}, 0},
      {"two sizes in a first frame: both made at once", {{300, 420}, {300, 420}}, 0},
      {"a step crossed and held: stand-ins, then the budget a frame",
       repeat({{300}}, {340}, hold + spread + 2), hold + spread - 1},
      {"a zoom through steps makes nothing until it stops",
       repeat({{300}, {310}, {320}, {330}, {340}, {350}}, {360}, hold + spread + 2),
       5 + hold + spread - 1},
      {"a size left for a frame starts its count again",
       repeat({{300}, {340}, {340}, {340}, {300}}, {340}, hold + spread + 2),
       4 + hold + spread - 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    kg::host::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s.get());
    {
      kg::host::SdlSpriteCache sprites(r);
      const kg::Color skin{0.8f, 0.6f, 0.5f, 1};
      // Each part's picture width in the frame before, by figure height: what was drawn.
      std::map<std::pair<int, int>, int> before;
      for (size_t f = 0; f < c.frames.size(); ++f) {
        SCOPED_TRACE(testing::Message() << "frame " << f);
        int made = 0;
        bool allExact = true;
        for (int i = 0; i < n; ++i) {
          for (const int height : c.frames[f]) {
            const kg::host::FigurePiece& p = *parts[static_cast<size_t>(i)];
            const float w = p.box.w * static_cast<float>(height) / 1000;
            const float h = p.box.h * static_cast<float>(height) / 1000;
            const kg::host::Picture* pic = sprites.Layered(p.fill, skin, p.ink, w, h);
            ASSERT_NE(pic, nullptr);
            ASSERT_NE(pic->pixels, nullptr);
            const int want = static_cast<int>(std::lround(w)), got = pic->pixels->w;
            const bool exact = got == want;
            allExact = allExact && exact;
            auto last = before.find({i, height});
            if (exact && f > 0 && (last == before.end() || last->second != want)) ++made;
            // What is not exact is a picture of this part made at a size drawn before.
            if (!exact) {
              bool drawnBefore = false;
              for (const auto& [key, width] : before)
                drawnBefore = drawnBefore || (key.first == i && width == got);
              EXPECT_TRUE(drawnBefore) << p.key << " drawn at width " << got;
            }
            before[{i, height}] = got;
          }
        }
        if (f > 0) {
          EXPECT_LE(made, per) << "new pictures of parts already drawn";
        }
        const int frame = static_cast<int>(f);
        if (frame >= c.allExactFrom) {
          EXPECT_TRUE(allExact) << "every part at its size";
        }
        if (frame == c.allExactFrom - 1) {
          EXPECT_FALSE(allExact) << "made a frame early";
        }
        sprites.EndFrame();
      }
    }
    SDL_DestroyRenderer(r);
  }
}

// The figure drawn at `height` into a clear picture, after `before` frames at `from` (none: a
// fresh cache); the rectangle of its pixels that are not clear.
SDL_Rect FigureBounds(int from, int before, int height) {
  kg::host::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 300, 500, 32, SDL_PIXELFORMAT_ARGB8888));
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(s.get());
  {
    kg::host::SdlCanvas canvas(r, {0, 0, 1}, s.get());
    kg::host::SdlSpriteCache sprites(r);
    kg::host::FigurePainter painter(canvas, sprites);
    kg::Figure f;
    f.gloves = {0.9f, 0.1f, 0.1f, 1};
    const kg::host::FigurePose pose;
    for (int i = 0; i < before; ++i) {
      painter.DrawAt(f, pose, {150, 480}, static_cast<float>(from), 0.5);
      sprites.EndFrame();
    }
    SDL_FillRect(s.get(), nullptr, 0);
    painter.DrawAt(f, pose, {150, 480}, static_cast<float>(height), 0.5);
  }
  SDL_DestroyRenderer(r);
  return kg::host::OpaqueBounds(s.get());
}

TEST(SpriteResize, AStandInCoversThePlaceOfThePictureItStandsFor) {
  // Grown and shrunk by two size steps: the parts drawn from their old pictures, scaled, land
  // where the new ones will.
  for (const int from : {300, 420}) {
    SCOPED_TRACE(testing::Message() << "from " << from);
    const SDL_Rect standIn = FigureBounds(from, 3, 360);
    const SDL_Rect exact = FigureBounds(0, 0, 360);
    ASSERT_GT(exact.h, 300);
    EXPECT_NEAR(standIn.x, exact.x, 3);
    EXPECT_NEAR(standIn.y, exact.y, 3);
    EXPECT_NEAR(standIn.w, exact.w, 4);
    EXPECT_NEAR(standIn.h, exact.h, 4);
  }
}

}  // namespace
