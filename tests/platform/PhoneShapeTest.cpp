// [Screen, RectTransform anchors, Camera] every phone shape: the canvas each screen gets, where
// an anchored element lands on it (and lands again when the screen changes), and what the world
// camera shows on a taller or a wider one.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/input/Input.h"
#include "platform/run/Runtime.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"
#include "support/UiElement.h"

namespace {

// The screen set for a test and put back to a 9:16 one after it.
struct ShapeGuard {
  ShapeGuard(int w, int h) { kg::Screen::SetShape(w, h); }
  ~ShapeGuard() { kg::Screen::SetShape(0, 0); }
};

TEST(Screen, ACanvasOfThePhonesShapeThatIs1242WideOn916AndStopsGrowingPastThePortraitRange) {
  const struct {
    int w, h;
    float canvasW, canvasH;
  } cases[] = {
      {414, 736, 1242, 2208},    // 9:16
      {1242, 2208, 1242, 2208},  // 9:16 at the canvas's own size
      {0, 0, 1242, 2208},        // no screen: the reference
      {360, 800, 1242, 2760},    // 9:20
      {390, 844, 1242, 2688},    // 9:19.5
      {412, 915, 1242, 2758},    // 9:20
      {768, 1024, 1656, 2208},   // 3:4
      {1920, 1080, 1656, 2208},  // a landscape window: no wider than 3:4
      {300, 1000, 1242, 2898},   // taller than 9:21: no taller than that
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    const kg::Vector2 size = kg::Screen::CanvasFor(c.w, c.h);
    EXPECT_EQ(size.x, c.canvasW);
    EXPECT_EQ(size.y, c.canvasH);
    ShapeGuard shape(c.w, c.h);
    EXPECT_EQ(kg::Screen::width(), c.canvasW);
    EXPECT_EQ(kg::Screen::height(), c.canvasH);
    EXPECT_EQ(kg::Screen::growth().y, c.canvasH - 2208);
  }
  // A notched phone's insets in units, at the canvas's scale (390 px across 1242 units).
  ShapeGuard notched(390, 844);
  kg::Screen::SetShape(390, 844, 47, 34);
  EXPECT_EQ(kg::Screen::safeTop(), 150);
  EXPECT_EQ(kg::Screen::safeBottom(), 108);
  // A report past a third of the screen is cut there.
  kg::Screen::SetShape(390, 844, 5000, 0);
  EXPECT_EQ(kg::Screen::safeTop(), 896);
}

// One element of each anchor, 100 right of and 800 above the canvas centre, 300 x 200; and one
// kept to the top of a full-screen panel. Its screen rect as xMin, yMin, width, height.
struct Placed {
  float x, y, w, h;
};

TEST(Anchors, KeepTheirEdgeOnATallerOrWiderScreenAndComeBackOn916) {
  // At 414x736 (9:16), 412x915, 768x1024, and 390x844 with a notch and a home bar (its safe
  // area's insets: 150 units at the top, 108 at the bottom).
  // clang-format off
  const struct {
    const char* name;
    kg::Anchor anchor;
    bool widen;
    Placed reference, tall, wide, notched;
  } cases[] = {
      {"middle", kg::Anchor::Middle, false,
       {571, 1804, 300, 200}, {571, 2079, 300, 200}, {778, 1804, 300, 200}, {571, 2044, 300, 200}},
      // 204 below the top edge (or the notch) at every height.
      {"top", kg::Anchor::Top, false,
       {571, 1804, 300, 200}, {571, 2354, 300, 200}, {778, 1804, 300, 200}, {571, 2134, 300, 200}},
      // 1804 above the bottom edge (or the home bar) at every height.
      {"bottom", kg::Anchor::Bottom, false,
       {571, 1804, 300, 200}, {571, 1804, 300, 200}, {778, 1804, 300, 200}, {571, 1912, 300, 200}},
      // Both distances to the screen's edges kept: it grows with the screen, under the notch.
      {"stretch", kg::Anchor::Stretch, false,
       {571, 1804, 300, 200}, {571, 1804, 300, 750}, {778, 1804, 300, 200}, {571, 1804, 300, 680}},
      {"bottom, full width", kg::Anchor::Bottom, true,
       {571, 1804, 300, 200}, {571, 1804, 300, 200}, {571, 1804, 714, 200}, {571, 1912, 300, 200}},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    kg::Runtime runtime;
    kg::GameObject* element = nullptr;
    kg::GameObject* title = nullptr;
    runtime.engine().RegisterScene(0, "Test", [&](kg::Scene& s) {
      kg::GameObject* canvas = kg::test::Element(s, "Canvas", nullptr, {0, 0}, {1242, 2208});
      canvas->AddComponent<kg::Canvas>();
      element = kg::test::Element(s, "Element", canvas, {100, 800}, {300, 200});
      kg::SetAnchor(element, c.anchor, c.widen);
      kg::GameObject* panel = kg::test::Element(s, "Panel", canvas, {0, 0}, {1242, 2208});
      kg::SetAnchor(panel, kg::Anchor::Stretch, true);
      title = kg::test::Element(s, "Title", panel, {0, 1000}, {100, 100});
      kg::SetAnchor(title, kg::Anchor::Top);
    });
    runtime.engine().LoadSceneNow(0);
    // The same scene through the shapes and back, as a resized window takes it.
    const struct {
      int w, h, safeTop, safeBottom;
      Placed want;
      float titleTop;  // the panel's title stays 54 below the top edge (or the notch)
    } steps[] = {{414, 736, 0, 0, c.reference, 2208 - 54},
                 {412, 915, 0, 0, c.tall, 2758 - 54},
                 {768, 1024, 0, 0, c.wide, 2208 - 54},
                 {390, 844, 47, 34, c.notched, 2688 - 150 - 54},
                 {414, 736, 0, 0, c.reference, 2208 - 54}};
    for (const auto& step : steps) {
      SCOPED_TRACE(std::to_string(step.w) + "x" + std::to_string(step.h));
      ShapeGuard shape(step.w, step.h);
      kg::Screen::SetShape(step.w, step.h, step.safeTop, step.safeBottom);
      runtime.Frame(1.0 / 60);
      const auto rect = runtime.events().ScreenRectOf(element);
      ASSERT_TRUE(rect);
      EXPECT_NEAR(rect->xMin(), step.want.x, 0.01);
      EXPECT_NEAR(rect->yMin(), step.want.y, 0.01);
      EXPECT_NEAR(rect->width, step.want.w, 0.01);
      EXPECT_NEAR(rect->height, step.want.h, 0.01);
      EXPECT_NEAR(runtime.events().ScreenRectOf(title)->yMax(), step.titleTop, 0.01);
    }
  }
}

TEST(Anchors, AnElementAnchoredOnATallScreenIsPlacedAtOnceAndAnAnchorChangeStartsFromItsPlace) {
  ShapeGuard shape(412, 915);  // 550 units taller than 9:16
  kg::Runtime runtime;
  kg::GameObject* element = nullptr;
  runtime.engine().RegisterScene(0, "Test", [&](kg::Scene& s) {
    kg::GameObject* canvas = kg::test::Element(s, "Canvas", nullptr, {0, 0}, {1242, 2208});
    canvas->AddComponent<kg::Canvas>();
    kg::LayOut(canvas);
    element = kg::test::Element(s, "Element", canvas, {0, 800}, {300, 200});
  });
  runtime.engine().LoadSceneNow(0);
  // Placed as soon as it is anchored, before any frame: what reads its place in Start sees it.
  kg::SetAnchor(element, kg::Anchor::Top);
  EXPECT_FLOAT_EQ(element->transform().localPosition().y, 800 + 275);
  kg::SetAnchor(element, kg::Anchor::Bottom);
  EXPECT_FLOAT_EQ(element->transform().localPosition().y, 800 - 275);
  kg::SetAnchor(element, kg::Anchor::Middle);
  EXPECT_FLOAT_EQ(element->transform().localPosition().y, 800);
}

// A point at the right edge and the top edge of a 9:16 view, seen on other screens: a taller
// screen keeps the width and shows more above and below, a wider one keeps the height and shows
// more at the sides; a screen point's ray goes back through the world point.
TEST(Camera, ATallerScreenShowsMoreAboveAndBelowAndAWiderOneMoreAtTheSides) {
  const struct {
    int w, h;
    kg::Vector2 corner;  // where the 9:16 view's top-right corner lands
  } cases[] = {{414, 736, {1242, 2208}}, {412, 915, {1242, 2758 - 275}}, {768, 1024, {1449, 2208}}};
  for (bool orthographic : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(orthographic ? "orthographic " : "perspective ") +
                   std::to_string(c.w) + "x" + std::to_string(c.h));
      kg::Runtime runtime;
      kg::Camera* cam = nullptr;
      runtime.engine().RegisterScene(0, "Test", [&](kg::Scene& s) {
        cam = s.CreateObject("Camera")->AddComponent<kg::Camera>();
        cam->isMain = true;
        cam->orthographic = orthographic;
        cam->orthographicSize = 5;
        cam->fieldOfView = 60;
      });
      runtime.engine().LoadSceneNow(0);
      // The 9:16 view's top-right corner at depth 10.
      const float half = orthographic ? 5 : 10 * std::tan(30 * 3.14159265f / 180);
      const kg::Vector3 corner{half * 1242.0f / 2208, half, 10};
      ShapeGuard shape(c.w, c.h);
      const kg::Vector3 at = cam->WorldToScreenPoint(corner);
      EXPECT_NEAR(at.x, c.corner.x, 0.05);
      EXPECT_NEAR(at.y, c.corner.y, 0.05);
      const kg::Ray ray = cam->ScreenPointToRay({at.x, at.y});
      const float t = (corner.z - ray.origin.z) / ray.direction.z;
      EXPECT_NEAR(ray.origin.x + ray.direction.x * t, corner.x, 1e-3);
      EXPECT_NEAR(ray.origin.y + ray.direction.y * t, corner.y, 1e-3);
    }
  }
}

}  // namespace
