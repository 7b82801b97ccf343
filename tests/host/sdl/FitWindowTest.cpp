// [FitWindow] the window opens at the largest size of the canvas's aspect (1242 x 2208) that fits
// the display's usable area less the window's frame.
#include <gtest/gtest.h>

#include <cstdlib>

#include "host/sdl/SdlHost.h"

namespace {

TEST(FitWindow, TheLargestPortraitOfTheCanvasAspectThatFits) {
  const struct {
    const char* display;
    SDL_Rect usable;
    SDL_Point frame;
    SDL_Point size;
  } cases[] = {
      // A laptop: the height binds (768 less a task bar and a title bar).
      {"1366 x 768 laptop", {0, 0, 1366, 728}, {2, 32}, {391, 696}},
      {"1920 x 1080 desktop", {0, 0, 1920, 1040}, {0, 0}, {585, 1040}},
      // A portrait screen narrower than the canvas's aspect: the width binds.
      {"a narrow portrait screen", {0, 0, 500, 2000}, {0, 0}, {500, 888}},
      {"no usable area reported", {0, 0, 0, 0}, {0, 0}, {621, 1104}},
      {"a frame larger than the area", {0, 0, 20, 20}, {30, 30}, {621, 1104}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.display);
    const SDL_Point got = kg::host::FitWindow(c.usable, c.frame);
    EXPECT_EQ(got.x, c.size.x);
    EXPECT_EQ(got.y, c.size.y);
    // The canvas's aspect to within a pixel.
    EXPECT_LT(std::abs(got.y * 1242 - got.x * 2208), 2208);
  }
}

}  // namespace
