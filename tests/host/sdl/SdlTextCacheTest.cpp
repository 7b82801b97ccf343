// [SdlTextCache] the window sets every text as the text-fitting rule decides, so the layout
// check, which measures by the same rule on the same fonts, checks what players see: for texts
// that fit, shrink, wrap, shrink while wrapped or keep their own lines, the picture the cache
// makes is the size the rule gave.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/draw/TextFit.h"
#include "host/sdl/Picture.h"
#include "host/sdl/SdlTextCache.h"
#include "host/sdl/TtfFonts.h"

namespace {

TEST(SdlTextCache, SetsEachTextAtTheSizeAndLayoutTheRuleGives) {
  struct Case {
    std::string text;
    bool bold;
    kg::TextAnchor alignment;
    float size, boxW, boxH;
  };
  const std::vector<Case> cases = {
      {"Train", false, kg::TextAnchor::MiddleCenter, 30, 300, 50},
      {"CHAMPIONS", true, kg::TextAnchor::MiddleCenter, 30, 150, 50},
      {"Lift the bar three times to warm up", false, kg::TextAnchor::UpperLeft, 24, 200, 120},
      {"Lift the bar three times to warm up", false, kg::TextAnchor::MiddleCenter, 24, 200, 40},
      {"Unbreakableverylongword", true, kg::TextAnchor::MiddleCenter, 30, 90, 40},
      {"LEVEL 12\nREWARD 300", true, kg::TextAnchor::MiddleCenter, 30, 200, 40},
  };
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(surface, nullptr);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr);
  {
    kg::host::SdlTextCache texts(renderer);
    kg::host::TtfFonts fonts;
    ASSERT_TRUE(texts.ready() && fonts.ready()) << "the fonts are missing";
    int wrapped = 0, shrunk = 0;
    for (const Case& c : cases) {
      const kg::host::TextFit fit =
          kg::host::FitText(fonts, c.text, c.size, c.bold, c.alignment, c.boxW, c.boxH);
      const kg::host::TextTexture& t =
          texts.Get(c.text, c.size, c.bold, c.alignment, c.boxW, c.boxH, kg::Color::white());
      ASSERT_GT(fit.px, 0) << c.text;
      ASSERT_NE(t.texture, nullptr) << c.text;
      int w = 0, h = 0;
      SDL_QueryTexture(t.texture->texture, nullptr, nullptr, &w, &h);
      EXPECT_EQ(w, static_cast<int>(fit.ink.x)) << c.text << " in " << c.boxW;
      EXPECT_EQ(h, static_cast<int>(fit.ink.y)) << c.text << " in " << c.boxW;
      wrapped += fit.wrapped;
      shrunk += fit.px < static_cast<int>(c.size);
    }
    // The table reaches every branch of the rule it means to.
    EXPECT_GE(wrapped, 3);
    EXPECT_GE(shrunk, 3);
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

}  // namespace
