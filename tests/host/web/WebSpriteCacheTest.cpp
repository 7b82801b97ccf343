// [WebSpriteCache] a sprite held at one size gets a picture of exactly that size (which the
// canvas copies rather than filters); a scale tween keeps to the stepped sizes. The page is the
// fake of FakePage.h.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/web/FakePage.h"
#include "host/web/WebSpriteCache.h"

namespace {

using kg::host::WebSpriteCache;

struct Frames {
  std::vector<std::string> made;  // the pictures the page was asked to make
  int lastWidth = 0, lastHeight = 0;
};

// `frames` frames of the sprite "icon" drawn `perFrame` times a frame at `size(frame)`.
template <class Size>
Frames DrawFrames(WebSpriteCache& cache, int frames, int perFrame, Size size) {
  Frames out;
  for (int f = 0; f < frames; ++f) {
    kg::test::PageCalls().clear();
    const auto [w, h] = size(f);
    for (int i = 0; i < perFrame; ++i)
      if (const kg::host::Picture* p = cache.Texture("icon", w, h, {1, 1, 1, 1})) {
        out.lastWidth = p->width;
        out.lastHeight = p->height;
      }
    cache.EndFrame();
    for (const std::string& call : kg::test::PageCalls())
      if (call.rfind("sprite ", 0) == 0) out.made.push_back(call);
  }
  return out;
}

TEST(WebSpriteCache, ASpriteHeldAtOneSizeForTenFramesGetsAPictureOfThatSize) {
  // Stepped sizes: 50.3 and 20.2 px go up to the next eighth of an octave, 54 x 21.
  const std::vector<std::string> steps{"sprite icon 54x21", "sprite icon 50x20"};
  for (int perFrame : {1, 3}) {
    WebSpriteCache cache;
    const Frames nine = DrawFrames(cache, 9, perFrame, [](int) { return std::pair{50.3f, 20.2f}; });
    EXPECT_EQ(nine.made, std::vector<std::string>{steps[0]}) << perFrame << " a frame";
    EXPECT_EQ(nine.lastWidth, 54);
    const Frames on = DrawFrames(cache, 20, perFrame, [](int) { return std::pair{50.3f, 20.2f}; });
    EXPECT_EQ(on.made, std::vector<std::string>{steps[1]}) << "made once, on the tenth frame";
    EXPECT_EQ(on.lastWidth, 50);
    EXPECT_EQ(on.lastHeight, 20);
  }
}

TEST(WebSpriteCache, AScaleTweenKeepsToTheSteppedSizes) {
  WebSpriteCache cache;
  // Growing a pixel every other frame for a second: 30 sizes, never ten frames at one.
  const Frames tween = DrawFrames(cache, 60, 1, [](int f) {
    return std::pair{40.0f + static_cast<float>(f / 2), 40.0f};
  });
  EXPECT_EQ(tween.lastWidth, 70) << "the step above 69 px";
  // 40 ... 69 px wide is seven steps of an eighth of an octave, each 42 px high (the step above
  // 40): no picture of the exact sizes.
  EXPECT_EQ(tween.made,
            (std::vector<std::string>{"sprite icon 42x42", "sprite icon 46x42", "sprite icon 50x42",
                                      "sprite icon 54x42", "sprite icon 59x42", "sprite icon 64x42",
                                      "sprite icon 70x42"}));
}

}  // namespace
