// [InterfacePainter] the widget model as drawn: colours where the rects are, fills cut to their
// amount, scroll views clipping, hidden elements absent, texts and outlines inside their boxes,
// the letterboxed mapping of a window onto the canvas, and a control held down drawn sunk.
#include <gtest/gtest.h>

#include "PictureSupport.h"
#include "host/draw/WorldPainter.h"
#include "host/sdl/AssetPaths.h"
#include "host/sdl/Screenshot.h"
#include "host/sdl/SdlCanvas.h"
#include "platform/input/Input.h"
#include "platform/run/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"
#include "support/UiElement.h"
#include "ui/PressFeedback.h"

namespace {

// Colours far enough apart for a single probed pixel to tell which element drew it.
constexpr kg::Color kPanel{0.2f, 0.25f, 0.5f, 1};
constexpr kg::Color kFill{0.3f, 0.8f, 0.4f, 1};
constexpr kg::Color kText{1.0f, 0.8f, 0.1f, 1};
constexpr kg::Color kRim{0.9f, 0.1f, 0.5f, 1};
// Expected wherever no element reaches, so a probe that finds it shows a gap, a cut or a hidden
// element.
const kg::Color kBack = kg::host::WorldPainter::kBackdrop;

using kg::test::Element;

// Returns the component rather than its object, so a caller can go on to set the fill, or reach
// the object through gameObject().
kg::Image* Img(kg::Scene& s, const std::string& name, kg::GameObject* parent, kg::Vector2 pos,
               kg::Vector2 size, kg::Color c, const std::string& sprite = "") {
  auto* img = Element(s, name, parent, pos, size)->AddComponent<kg::Image>();
  img->color = c;
  img->sprite = sprite;
  return img;
}

// A canvas at the screen's centre; element positions are from the centre (621, 1104).
class Ui : public ::testing::Test {
 protected:
  // Registers the scene, loads it and runs one frame, in that order, so a test can draw as soon as
  // this returns. A build that captures a test's locals by reference is fine here, as they outlive
  // the load.
  void Open(std::function<void(kg::Scene&, kg::GameObject*)> build) {
    engine_.RegisterScene(0, "Ui", [build](kg::Scene& s) {
      auto* canvas = s.CreateObject("Canvas");
      // Half of 1242 x 2208, which makes the canvas span 0..1242 and 0..2208 with its origin at
      // the bottom left.
      canvas->transform().SetLocalPosition({621, 1104, 0});
      canvas->AddComponent<kg::RectTransform>(kg::Vector2{1242, 2208});
      canvas->AddComponent<kg::Canvas>();
      build(s, canvas);
    });
    engine_.LoadSceneNow(0);
    runtime_.Frame(1.0 / 60);
  }
  kg::host::SurfacePtr Draw() { return kg::host::RenderPicture(engine_); }
  // Turns an offset from the canvas's centre, as used to place elements, into the canvas
  // coordinates that the probes take: C(0, 700) is (621, 1804).
  static kg::Vector2 C(float x, float y) { return {621 + x, 1104 + y}; }

  kg::Runtime runtime_;
  // Refers into runtime_, so it must stay declared after it: members are initialised in order of
  // declaration.
  kg::Engine& engine_ = runtime_.engine();
};

TEST_F(Ui, ImagesFillTheirRectsAndFilledOnesOnlyTheirAmount) {
  struct Case {
    kg::FillMethod method;
    float amount;
    kg::Vector2 inside, outside;  // offsets from the image's centre
  };
  // Each bar is 400 x 200, so it reaches 200 to the sides and 100 up and down. Horizontal 0.5
  // covers x -200..0; vertical 0.25 covers y -100..-50, from the bottom up. A radial quarter is
  // the top right one, and three quarters leave just the top left bare.
  const Case cases[] = {
      {kg::FillMethod::Horizontal, 0.5f, {-100, 0}, {100, 0}},
      {kg::FillMethod::Vertical, 0.25f, {0, -80}, {0, 40}},
      {kg::FillMethod::Radial360, 0.25f, {60, 60}, {-60, 60}},  // clockwise from the top
      {kg::FillMethod::Radial360, 0.75f, {-60, -60}, {-60, 60}},
  };
  std::vector<kg::Image*> bars;
  Open([&](kg::Scene& s, kg::GameObject* canvas) {
    Img(s, "Panel", canvas, {0, 700}, {400, 200}, kPanel);
    for (size_t i = 0; i < std::size(cases); ++i) {
      // Centres at 300, 0, -300 and -600 leave 100 units of background between bars 200 tall, so
      // no probe can hit a neighbour.
      kg::Image* bar = Img(s, "Bar" + std::to_string(i), canvas,
                           {0, 300 - 300.0f * static_cast<float>(i)}, {400, 200}, kFill);
      bar->type = kg::ImageType::Filled;
      bar->fillMethod = cases[i].method;
      bar->fillAmount = cases[i].amount;
      bars.push_back(bar);
    }
  });
  auto pic = Draw();
  EXPECT_TRUE(picture::Near(picture::At(pic.get(), C(0, 700)), kPanel));
  // Ten units in from the panel's top left corner at (-200, 800), where a rounded corner would
  // show the background.
  EXPECT_TRUE(picture::Near(picture::At(pic.get(), C(-190, 790)), kPanel))
      << "plain images are not rounded";
  EXPECT_TRUE(picture::Near(picture::At(pic.get(), C(0, 850)), kBack));
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    const kg::Vector2 centre = C(0, 300 - 300.0f * static_cast<float>(i));
    EXPECT_TRUE(picture::Near(picture::At(pic.get(), centre + cases[i].inside), kFill));
    EXPECT_TRUE(picture::Near(picture::At(pic.get(), centre + cases[i].outside), kBack));
  }
  // Empty draws nothing, full draws all.
  bars[0]->fillAmount = 0;
  bars[1]->fillAmount = 1;
  // Drawn with no frame run in between: the new amounts must show from the model alone. Both
  // probes swap their earlier results, bar 0 losing its filled half and bar 1 gaining the part
  // above its quarter.
  auto again = Draw();
  EXPECT_TRUE(picture::Near(picture::At(again.get(), C(-100, 300)), kBack));
  EXPECT_TRUE(picture::Near(picture::At(again.get(), C(0, 40)), kFill));
}

TEST_F(Ui, AScrollViewClipsItsContentAndHiddenOrLaterElementsDrawAsTheModelSays) {
  kg::GameObject* popup = nullptr;
  Open([&](kg::Scene& s, kg::GameObject* canvas) {
    auto* view = Element(s, "View", canvas, {0, 0}, {400, 200});
    auto* scroll = view->AddComponent<kg::ScrollRect>();
    // The content spans x -200..600 while the view ends at 200, so the entry reaches 400 units
    // past the view's right edge.
    auto* content = Element(s, "Content", view, {200, 0}, {800, 200});
    scroll->content = content;
    Img(s, "Entry", content, {0, 0}, {800, 160}, kFill);
    // Later siblings draw on top; a hidden one not at all.
    Img(s, "Under", canvas, {0, 600}, {300, 300}, kPanel);
    Img(s, "Over", canvas, {0, 600}, {100, 100}, kFill);
    popup = Img(s, "Popup", canvas, {0, -600}, {300, 300}, kPanel)->gameObject();
    popup->SetActive(false);
  });
  auto pic = Draw();
  // Both probes lie on the entry, at x 150 and 300; the view's edge at 200 is what separates them.
  EXPECT_TRUE(picture::Near(picture::At(pic.get(), C(150, 0)), kFill));
  EXPECT_TRUE(picture::Near(picture::At(pic.get(), C(300, 0)), kBack))
      << "content beyond the view is clipped";
  EXPECT_TRUE(picture::Near(picture::At(pic.get(), C(0, 600)), kFill));
  // Over reaches 50 from the shared centre and Under 150, so at 120 the lower one must still show.
  EXPECT_TRUE(picture::Near(picture::At(pic.get(), C(120, 600)), kPanel));
  EXPECT_TRUE(picture::Near(picture::At(pic.get(), C(0, -600)), kBack));
  popup->SetActive(true);
  auto shown = Draw();
  EXPECT_TRUE(picture::Near(picture::At(shown.get(), C(0, -600)), kPanel));
}

TEST_F(Ui, TextsStayInTheirBoxesWithTheirOutline) {
  const struct {
    std::string text;
    int fontSize;
    kg::Vector2 size;
  } cases[] = {
      {"1234567", 80, {500, 120}},
      {"A price far too long for its little button", 60, {300, 100}},  // wraps and shrinks
      {"MAX", 200, {120, 60}},                                         // shrinks
  };
  std::vector<kg::Rect> boxes;
  Open([&](kg::Scene& s, kg::GameObject* canvas) {
    for (size_t i = 0; i < std::size(cases); ++i) {
      // Boxes 500 apart keep the search areas below, at most 320 tall, from taking in a
      // neighbour's text.
      const kg::Vector2 pos{0, 600 - 500.0f * static_cast<float>(i)};
      auto* t = Element(s, "Text" + std::to_string(i), canvas, pos, cases[i].size)
                    ->AddComponent<kg::Text>();
      t->text = cases[i].text;
      t->fontSize = cases[i].fontSize;
      t->bold = true;
      t->color = kText;
      auto* o = t->gameObject()->AddComponent<kg::Outline>();
      o->effectColor = kRim;
      o->effectDistance = {4, -4};
      boxes.push_back(kg::Rect::FromCenter(C(pos.x, pos.y), cases[i].size));
    }
  });
  auto pic = Draw();
  for (size_t i = 0; i < boxes.size(); ++i) {
    SCOPED_TRACE(cases[i].text);
    const kg::Rect& b = boxes[i];
    // The minimum counts guard the check below, which a text that was not drawn at all would pass
    // with zero on both sides.
    EXPECT_GT(picture::CountNear(pic.get(), b, kText, 30), 40);
    EXPECT_GT(picture::CountNear(pic.get(), b, kRim, 30), 20);
    // Nothing of it outside the box (a margin for the outline).
    const kg::Rect around{b.x - 200, b.y - 100, b.width + 400, b.height + 200};
    const int all = picture::CountNear(pic.get(), around, kText, 30);
    const kg::Rect grown{b.x - 10, b.y - 10, b.width + 20, b.height + 20};
    // Equal counts mean no text-coloured pixel lies between 10 units outside the box and the wider
    // search area. The outline's own colour is not counted here.
    EXPECT_EQ(all, picture::CountNear(pic.get(), grown, kText, 30));
  }
}

TEST(Viewport, AnyWindowShowsTheWholeCanvasCentredAndMapsBack) {
  const struct {
    int w, h;
    // The scale is the smaller of w / 1242 and h / 2208. For 1000 x 1104 that is min(0.805, 0.5) =
    // 0.5, so the picture is 621 wide with 189.5 left over on either side.
    float scale;
  } cases[] = {{621, 1104, 0.5f},
               {1242, 2208, 1},
               {1000, 1104, 0.5f},
               {621, 1500, 0.5f},
               {300, 300, 300.0f / 2208}};
  for (const auto& c : cases) {
    const auto v = kg::host::Viewport::Fit(c.w, c.h);
    EXPECT_FLOAT_EQ(v.scale, c.scale);
    // Twice the offset plus the picture's size gives the window's size just when the bars on both
    // sides are equal.
    EXPECT_NEAR(v.x * 2 + v.width(), static_cast<float>(c.w), 0.01f);
    EXPECT_NEAR(v.y * 2 + v.height(), static_cast<float>(c.h), 0.01f);
    const kg::host::PointPx p = v.ToPixel({100, 2000});
    const kg::Vector2 back = v.ToReference(p.x, p.y);
    EXPECT_NEAR(back.x, 100, 1e-3f);
    EXPECT_NEAR(back.y, 2000, 1e-3f);
    // The canvas's top-left is the picture's top-left corner.
    const kg::host::PointPx tl = v.ToPixel({0, 2208});
    EXPECT_NEAR(tl.x, v.x, 1e-3f);
    // Canvas y grows upward and pixel y downward, so the canvas's top, 2208, lands on the
    // picture's first row.
    EXPECT_NEAR(tl.y, v.y, 1e-3f);
  }
}

}  // namespace

namespace {

using namespace picture;

// A held control is drawn smaller and darker, its label with it: the pressed picture is not the
// idle one.
TEST_F(Ui, AHeldControlIsDrawnSunkAndDarker) {
  Open([](kg::Scene& s, kg::GameObject* c) {
    kg::Image* button = Img(s, "Buy", c, {0, 0}, {600, 300}, kFill);
    button->gameObject()->AddComponent<kg::Button>();
    Img(s, "Icon", button->gameObject(), {0, 0}, {100, 100}, kPanel);
    // The component that answers presses sits on an object of its own; a scene without it would
    // draw the held button like the idle one.
    s.CreateObject("PressFeedback")->AddComponent<PressFeedback>();
  });
  const kg::host::SurfacePtr idle = Draw();
  kg::Input::SetPointer(C(0, 0));
  kg::Input::PressPointer();
  // The press takes effect during a frame, so one must run between pressing and drawing.
  runtime_.Frame(1.0 / 60);
  const kg::host::SurfacePtr held = Draw();
  // Input is static and not part of the fixture, so the pointer is let go here, lest the press
  // last into a later test.
  kg::Input::ReleasePointer();
  runtime_.Frame(1.0 / 60);

  // Just inside the idle corner: the face at rest, the background once sunk.
  EXPECT_TRUE(Near(At(idle.get(), C(-290, 0)), kFill));
  // The idle face ends at x -300. For the background to show at -290, the sunk button must be
  // narrower than 290 / 300, about 97 % of its width.
  EXPECT_TRUE(Near(At(held.get(), C(-290, 0)), kBack));
  // The face darker, the icon on it darker too.
  const SDL_Color face = At(held.get(), C(-200, 0));
  // The probe at x -200 is clear of the icon, which reaches 50 from the centre. Green at rest is
  // 0.8 * 255 = 204, so the held face must be below 184.
  EXPECT_LT(face.g, kg::host::ToSdl(kFill).g - 20);
  const SDL_Color icon = At(held.get(), C(0, 0));
  EXPECT_LT(icon.b, kg::host::ToSdl(kPanel).b - 10);
}

}  // namespace
