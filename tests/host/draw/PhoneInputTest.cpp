// [Viewport, EventSystem] a finger on a phone that is not 9:16: the screen's pixels map onto the
// whole canvas with no bars, and a tap on a control kept to the top of the screen reaches it
// where it is drawn, not where it would sit on a 9:16 screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/draw/Viewport.h"
#include "platform/input/Input.h"
#include "platform/run/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"
#include "support/UiElement.h"

namespace {

struct ShapeGuard {
  ShapeGuard(int w, int h) { kg::Screen::SetShape(w, h); }
  ~ShapeGuard() { kg::Screen::SetShape(0, 0); }
};

TEST(PhoneInput, ThePhonesPixelsCoverTheWholeCanvasAndATapReachesTheControlWhereItIsDrawn) {
  const struct { int w, h; } phones[] = {{412, 915}, {768, 1024}, {360, 800}};
  for (const auto& phone : phones) {
    SCOPED_TRACE(std::to_string(phone.w) + "x" + std::to_string(phone.h));
    ShapeGuard shape(phone.w, phone.h);
    const kg::host::Viewport v = kg::host::Viewport::Fit(phone.w, phone.h);
    // No bars: the corners of the screen are the corners of the canvas, bar a pixel's rounding.
    EXPECT_NEAR(v.x, 0, 0.5f);
    EXPECT_NEAR(v.y, 0, 0.5f);
    const kg::Vector2 topRight = v.ToReference(static_cast<float>(phone.w), 0);
    EXPECT_NEAR(topRight.x, kg::Screen::width(), 2);
    EXPECT_NEAR(topRight.y, kg::Screen::height(), 2);

    kg::Runtime runtime;
    std::vector<std::string> clicks;
    runtime.engine().RegisterScene(0, "Test", [&](kg::Scene& s) {
      kg::GameObject* canvas = kg::test::Element(s, "Canvas", nullptr, {0, 0}, {1242, 2208});
      canvas->AddComponent<kg::Canvas>();
      kg::LayOut(canvas);
      kg::GameObject* match = kg::test::Element(s, "Match", canvas, {400, 860}, {360, 90});
      match->AddComponent<kg::Image>();
      match->AddComponent<kg::Button>()->onClick.Add("Match", [&] { clicks.push_back("Match"); });
      kg::SetAnchor(match, kg::Anchor::Top);
    });
    runtime.engine().LoadSceneNow(0);
    auto tapPixel = [&](kg::Vector2 ref) {
      const kg::host::PointPx px = v.ToPixel(ref);
      kg::Input::SetPointer(v.ToReference(px.x, px.y));
      kg::Input::PressPointer();
      runtime.Frame(1.0 / 60);
      kg::Input::ReleasePointer();
      runtime.Frame(1.0 / 60);
    };
    // Where it would be left in the middle: 860 above the centre. On a taller phone the button
    // has moved up from there to keep to the top, so the tap misses; on a wider one it is there.
    const float centreX = kg::Screen::width() / 2 + 400;
    tapPixel({centreX, kg::Screen::height() / 2 + 860});
    EXPECT_EQ(clicks.size(), kg::Screen::growth().y > 0 ? 0u : 1u);
    clicks.clear();
    // Where it is drawn: 1104 - 860 from the top edge at every height.
    tapPixel({centreX, kg::Screen::height() - (1104 - 860)});
    EXPECT_EQ(clicks, std::vector<std::string>{"Match"});
  }
}

}  // namespace
