// [headless --size, --safe-area] a phone's screenshot from the real binary: the phone's pixels,
// no band of bare background, and the HUD's top bar just under the top of the safe area.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "../host/sdl/PictureSupport.h"
#include "RunSupport.h"
#include "host/draw/LayoutCheck.h"

namespace {

constexpr kg::Color kNight{0.13f, 0.16f, 0.32f};  // the HUD's panels

TEST(PhoneScreenshot, IsThePhonesSizeUsesAllOfItAndHasTheHudUnderTheTopOfItsSafeArea) {
  const struct {
    const char* size;
    const char* safeArea;  // "" for none
    int w, h;
    int panelTop;  // first row of the money panel: 54 units (and the notch's 150) below the top
  } cases[] = {{"412x915", "", 412, 915, 18}, {"390x844", "47,34", 390, 844, 64}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    e2e::TempDir dir;
    e2e::SeedStore(dir.path, {{"justNew", 1}, {"tutorialStep", 99}});
    const std::string safe = *c.safeArea ? std::string(" --safe-area ") + c.safeArea : "";
    const auto r = e2e::RunGame("--headless --size " + std::string(c.size) + safe + " --data-dir " +
                                dir.path.string() + " --seconds 4 --screenshot " +
                                dir / "phone.png" + " --at 4");
    ASSERT_EQ(r.status, 0) << r.output;
    auto loaded = picture::Load(dir / "phone.png");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->w, c.w);
    EXPECT_EQ(loaded->h, c.h);
    SDL_Surface* pic = SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0);
    ASSERT_NE(pic, nullptr);
    const kg::host::FramePixels pixels{pic->w, pic->h, pic->pitch / 4,
                                       static_cast<const uint32_t*>(pic->pixels)};
    for (const auto& p : kg::host::BareBands(pixels)) ADD_FAILURE() << p.what;
    // Down the money panel's middle from the top edge.
    const int x = (621 - 330) * c.w / 1242;
    int top = -1;
    for (int y = 0; y < pic->h / 4 && top < 0; ++y)
      if (picture::Near(picture::PixelAt(pic, x, y), kNight, 14)) top = y;
    EXPECT_NEAR(top, c.panelTop, 3);
    SDL_FreeSurface(pic);
  }
}

}  // namespace
