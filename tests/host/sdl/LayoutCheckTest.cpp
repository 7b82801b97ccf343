// [LayoutCheck] each rule on a small canvas that breaks it, and the same canvas put right: an
// element past the canvas edge, a text too long for its rect or too small to read, a text with
// a picture drawn over it or running across a picture's edge, a control covered at its centre;
// what a layer, the off-canvas rules and the overlay rules let through; a control that looks the
// same pressed, an element drawn above a popup, a text that does not stand out from the pixels
// behind it, a band of bare background.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/draw/LayoutCheck.h"
#include "host/draw/TextMetrics.h"
#include "host/draw/Viewport.h"
#include "host/draw/WorldPainter.h"
#include "host/sdl/TtfFonts.h"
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

using Build = std::function<void(kg::Scene&, kg::GameObject*)>;

using kg::test::Element;

// The alpha matters to the covering rule: in the cases below a picture at 0.6 hides the text under
// it, and one at 0.2 does not.
kg::Image* Img(kg::Scene& s, const std::string& name, kg::GameObject* parent, kg::Vector2 pos,
               kg::Vector2 size, float alpha = 1) {
  auto* img = Element(s, name, parent, pos, size)->AddComponent<kg::Image>();
  img->color = {0.2f, 0.3f, 0.6f, alpha};
  return img;
}

// The default size of 48 is above the smallest readable size, so a case that is not about text
// size raises no second fault. The cases place that limit between 24, which is refused, and 34,
// which passes.
kg::Text* Txt(kg::Scene& s, const std::string& name, kg::GameObject* parent, kg::Vector2 pos,
              kg::Vector2 size, const std::string& text, int fontSize = 48) {
  auto* t = Element(s, name, parent, pos, size)->AddComponent<kg::Text>();
  t->text = text;
  t->fontSize = fontSize;
  return t;
}

// The Button goes on the same object as the picture, so the control has the picture's rect and
// name.
kg::GameObject* Control(kg::Scene& s, const std::string& name, kg::GameObject* parent,
                        kg::Vector2 pos, kg::Vector2 size) {
  kg::Image* img = Img(s, name, parent, pos, size);
  img->gameObject()->AddComponent<kg::Button>();
  return img->gameObject();
}

// Problems found on a canvas that `build` fills; element positions are from its centre. The
// scene answers presses unless `presses` is false; `pixels` is the picture for the contrast rule.
std::string Check(const Build& build, const kg::host::LayoutRules& rules = {}, bool presses = true,
                  const kg::host::FramePixels* pixels = nullptr) {
  kg::Runtime runtime;
  kg::Engine& engine = runtime.engine();
  kg::EventSystem& events = runtime.events();
  engine.RegisterScene(0, "Ui", [&](kg::Scene& s) {
    auto* canvas = s.CreateObject("Canvas");
    canvas->transform().SetLocalPosition({621, 1104, 0});
    canvas->AddComponent<kg::RectTransform>(kg::Vector2{1242, 2208});
    canvas->AddComponent<kg::Canvas>();
    build(s, canvas);
    if (presses) s.CreateObject("PressFeedback")->AddComponent<PressFeedback>();
  });
  engine.LoadSceneNow(0);
  runtime.Frame(1.0 / 60);
  kg::host::TtfFonts fonts;
  kg::host::TextMetrics metrics(fonts);
  EXPECT_TRUE(metrics.ready()) << "the fonts are missing";
  std::string out;
  for (const auto& p : kg::host::CheckLayout(events, metrics, rules, pixels))
    out += p.element + " " + p.what + "\n";
  return out;
}

// Both layouts are kept as functions, so that each Check can build its own scene from them.
struct Case {
  const char* name;
  Build broken;       // breaks the rule
  Build fixed;        // the same, put right
  const char* fault;  // what the check says about the broken one
};

const Case kCases[] = {
    {"a button past the right edge",
     [](kg::Scene& s, kg::GameObject* c) {
       // The right edge is at 530 + 200 = 730, past the canvas's 621, while the left edge at 330
       // is still on it. At x 400 the right edge is 600.
       Control(s, "Name", c, {530, 700}, {400, 100});
     },
     [](kg::Scene& s, kg::GameObject* c) {
       Control(s, "Name", c, {400, 700}, {400, 100});
     },
     "Canvas/Name is cut by the canvas edge"},
    {"a button parked beyond the edge",
     [](kg::Scene& s, kg::GameObject* c) {
       // The left edge is at 700 - 50 = 650, already past 621, so this is reported as off the
       // canvas and not as cut.
       Control(s, "Info", c, {700, 600}, {100, 100});
     },
     [](kg::Scene& s, kg::GameObject* c) {
       Control(s, "Info", c, {500, 600}, {100, 100});
     },
     "Canvas/Info lies wholly off the canvas"},
    {"a text longer than its rect",
     [](kg::Scene& s, kg::GameObject* c) {
       // Text and font size stay the same in both layouts; widening the rect from 120 to 400 is
       // what makes it fit.
       Txt(s, "Label", c, {0, 0}, {120, 60}, "MY CLIENTS");
     },
     [](kg::Scene& s, kg::GameObject* c) {
       Txt(s, "Label", c, {0, 0}, {400, 60}, "MY CLIENTS");
     },
     "does not fit its rect"},
    {"the first letters of a line too long for its rect",
     [](kg::Scene& s, kg::GameObject* c) {
       Txt(s, "Line", c, {0, 0}, {120, 60}, "MY")->layoutText = "MY CLIENTS";
     },
     [](kg::Scene& s, kg::GameObject* c) {
       Txt(s, "Line", c, {0, 0}, {400, 60}, "MY")->layoutText = "MY CLIENTS";
     },
     "\"MY CLIENTS\" does not fit its rect"},
    {"a text too small to read",
     [](kg::Scene& s, kg::GameObject* c) {
       // The rect is the same in both layouts, so only the font size, 24 against 36, can make the
       // difference.
       Txt(s, "Tiny", c, {0, 0}, {400, 60}, "AUDIO", 24);
     },
     [](kg::Scene& s, kg::GameObject* c) {
       Txt(s, "Tiny", c, {0, 0}, {400, 60}, "AUDIO", 36);
     },
     "below the smallest readable size"},
    {"a word across the edge of the picture beneath it",
     [](kg::Scene& s, kg::GameObject* c) {
       // The text lies within Entry, so only Icon's edge is at stake. Icon reaches 65 to each side
       // and from -41 to 89 in height, and the text rect reaches 125 to each side at -10 to 70, so
       // the word sticks out. The fixed text lies at -110 to -50, below the icon.
       kg::GameObject* entry = Img(s, "Entry", c, {0, 0}, {290, 236})->gameObject();
       Img(s, "Icon", entry, {0, 24}, {130, 130});
       Txt(s, "Locked", entry, {0, 30}, {250, 80}, "LOCKED", 40);
     },
     [](kg::Scene& s, kg::GameObject* c) {
       kg::GameObject* entry = Img(s, "Entry", c, {0, 0}, {290, 236})->gameObject();
       Img(s, "Icon", entry, {0, 24}, {130, 130});
       Txt(s, "Name", entry, {0, -80}, {250, 60}, "Squat", 34);
     },
     "\"LOCKED\" runs across the edge of Canvas/Entry/Icon"},
    {"a text with a picture drawn over it",
     [](kg::Scene& s, kg::GameObject* c) {
       // Lock is created after Name, so it is drawn on top, and its height from -75 to 115 takes
       // in the whole height of the text, -30 to 30.
       Txt(s, "Name", c, {0, 0}, {300, 60}, "Marco", 40);
       Img(s, "Lock", c, {0, 20}, {220, 190}, 0.6f);
     },
     [](kg::Scene& s, kg::GameObject* c) {
       Txt(s, "Name", c, {0, 0}, {300, 60}, "Marco", 40);
       Img(s, "Lock", c, {0, 20}, {220, 190}, 0.2f);  // a tint, not a cover
     },
     "\"Marco\" is covered by Canvas/Lock"},
    {"a control under another element",
     [](kg::Scene& s, kg::GameObject* c) {
       // Hand reaches from -645 to -535 and so covers Buy's centre at -600. Moved up to -450 it
       // starts at -505, clear of Buy's top edge at -540.
       Control(s, "Buy", c, {0, -600}, {400, 120});
       Img(s, "Hand", c, {0, -590}, {110, 110});
     },
     [](kg::Scene& s, kg::GameObject* c) {
       Control(s, "Buy", c, {0, -600}, {400, 120});
       Img(s, "Hand", c, {0, -450}, {110, 110});
     },
     "Canvas/Buy the control is covered at its centre by Canvas/Hand"},
    {"a button drawn above the open popup",
     [](kg::Scene& s, kg::GameObject* c) {
       kg::GameObject* popup = Img(s, "Popup", c, {0, 0}, {1242, 2208}, 0.6f)->gameObject();
       Img(s, "Dialog", popup, {0, 0}, {900, 900});
       Control(s, "Audio", c, {-145, 860}, {150, 90});
     },
     [](kg::Scene& s, kg::GameObject* c) {
       Control(s, "Audio", c, {-145, 860}, {150, 90});
       kg::GameObject* popup = Img(s, "Popup", c, {0, 0}, {1242, 2208}, 0.6f)->gameObject();
       Img(s, "Dialog", popup, {0, 0}, {900, 900});
     },
     "Canvas/Audio is drawn above the popup Canvas/Popup"},
};

TEST(LayoutCheck, EachRuleFindsItsFaultAndPassesTheFixedLayout) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // The broken layout may report other problems as well, as long as the expected one is among
    // them. The second Check runs only on failure, to print what was found.
    EXPECT_NE(Check(c.broken).find(c.fault), std::string::npos) << Check(c.broken);
    // Stricter than the line above: the fixed layout must raise no problem of any rule.
    EXPECT_EQ(Check(c.fixed), "");
  }
}

// A screen of its own that starts with a bare backdrop (a match preview, a result screen): its
// elements lie beside the backdrop and belong to it; only what another screen or the HUD
// draws above them is the fault.
TEST(LayoutCheck, AScreenWhoseBackdropComesFirstOwnsWhatFollowsIt) {
  const Build screen = [](kg::Scene& s, kg::GameObject* c) {
    Img(s, "Backdrop", c, {0, 0}, {1242, 2208}, 0.4f);
    Txt(s, "Title", c, {0, 900}, {800, 110}, "NEXT MATCH", 80);
    Control(s, "Fight", c, {0, -700}, {560, 160});
  };
  EXPECT_EQ(Check(screen), "");
  const Build hudAbove = [](kg::Scene& s, kg::GameObject* c) {
    Control(s, "Match", c, {400, 860}, {360, 90});
    kg::GameObject* popup = Img(s, "Popup", c, {0, 0}, {1242, 2208}, 0.6f)->gameObject();
    Img(s, "Dialog", popup, {0, 0}, {900, 900});
    Control(s, "Audio", c, {-145, 860}, {150, 90});
    Control(s, "More", c, {20, 860}, {150, 90});
  };
  const std::string found = Check(hudAbove);
  EXPECT_NE(found.find("Canvas/Audio is drawn above the popup Canvas/Popup"), std::string::npos)
      << found;
  EXPECT_NE(found.find("Canvas/More is drawn above the popup Canvas/Popup"), std::string::npos)
      << found;
  EXPECT_EQ(found.find("Canvas/Match"), std::string::npos) << "below the popup: not judged";
}

TEST(LayoutCheck, AControlThatNothingAnswersLooksTheSamePressed) {
  const Build build = [](kg::Scene& s, kg::GameObject* c) {
    Control(s, "Match", c, {0, 0}, {360, 90});
  };
  EXPECT_NE(Check(build, {}, false).find("Canvas/Match the control looks the same pressed"),
            std::string::npos);
  EXPECT_EQ(Check(build, {}, true), "");
}

// A picture of one colour behind a text of another; the text itself is not in the picture,
// so what is measured is exactly the colour behind it.
TEST(LayoutCheck, TextsReadAgainstThePixelsBehindThem) {
  constexpr kg::Color kCream{1.0f, 0.96f, 0.86f}, kGold{1.0f, 0.78f, 0.18f},
      kInk{0.12f, 0.12f, 0.16f}, kSky{0.44f, 0.78f, 0.98f}, kDeepGold{0.62f, 0.42f, 0.0f};
  const struct {
    const char* name;
    kg::Color text, behind;
    bool bold, outlined, reads;
  } cases[] = {
      {"gold on cream", kGold, kCream, true, false, false},
      {"deep gold on cream, bold", kDeepGold, kCream, true, false, true},
      {"deep gold on cream, plain", kDeepGold, kCream, false, false, false},
      {"ink on cream", kInk, kCream, false, false, true},
      {"gold on the sky", kGold, kSky, true, false, false},
      {"gold on the sky with a dark outline", kGold, kSky, true, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto channel = [](float v) { return static_cast<uint32_t>(std::lround(v * 255)); };
    const uint32_t argb =
        0xff000000u | channel(c.behind.r) << 16 | channel(c.behind.g) << 8 | channel(c.behind.b);
    const std::vector<uint32_t> picture(414 * 736, argb);
    const kg::host::FramePixels pixels{414, 736, 414, picture.data()};
    const Build build = [&](kg::Scene& s, kg::GameObject* canvas) {
      kg::Text* t = Txt(s, "Amount", canvas, {0, 0}, {400, 120}, "300", 80);
      t->color = c.text;
      t->bold = c.bold;
      if (c.outlined) t->gameObject()->AddComponent<kg::Outline>()->effectColor = kInk;
    };
    const std::string found = Check(build, {}, true, &pixels);
    EXPECT_EQ(found.find("Canvas/Amount \"300\" reads at") == std::string::npos, c.reads) << found;
  }
}

TEST(LayoutCheck, ContrastIsTheRatioOfLuminancesAndBoldLargeTextNeedsLess) {
  EXPECT_NEAR(kg::host::ContrastRatio({0, 0, 0, 1}, {1, 1, 1, 1}), 21, 0.01);
  EXPECT_NEAR(kg::host::ContrastRatio({1, 1, 1, 1}, {0, 0, 0, 1}), 21, 0.01);
  EXPECT_NEAR(kg::host::ContrastRatio({0.5f, 0.2f, 0.1f, 1}, {0.5f, 0.2f, 0.1f, 1}), 1, 1e-6);
  EXPECT_EQ(kg::host::NeededContrast(24, true), 3);
  EXPECT_EQ(kg::host::NeededContrast(23, true), 4.5f);
  EXPECT_EQ(kg::host::NeededContrast(80, false), 4.5f);
}

TEST(LayoutCheck, BelowALayerNothingIsJudgedAboveItEverything) {
  const Build covered = [](kg::Scene& s, kg::GameObject* c) {
    Control(s, "Buy", c, {0, -600}, {400, 120});
    Img(s, "Hand", c, {0, -590}, {110, 110});
    // This picture has the canvas's full size and comes after Buy and Hand, so both lie beneath
    // it. Without it, Hand over Buy would be reported as in the table above.
    kg::GameObject* dim = Img(s, "Popup", c, {0, 0}, {1242, 2208}, 0.6f)->gameObject();
    // Far too narrow for its text at size 72, which shows that elements on the layer are still
    // judged.
    Txt(s, "Title", dim, {0, 0}, {100, 60}, "LEVEL UP!", 72);
  };
  const std::string found = Check(covered);
  EXPECT_EQ(found.find("Canvas/Buy"), std::string::npos) << found;
  EXPECT_NE(found.find("Canvas/Popup/Title \"LEVEL UP!\" does not fit"), std::string::npos)
      << found;
}

TEST(LayoutCheck, RulesAllowNamedElementsOffTheCanvasAndOverOthers) {
  const Build build = [](kg::Scene& s, kg::GameObject* c) {
    kg::GameObject* strip = Element(s, "Strip", c, {0, -560}, {1242, 400});
    // The left edge is at 1242 - 600 = 642, beyond 621, so the page is wholly off the canvas. The
    // rule names its parent Strip, so it has to reach the elements below that path too.
    Img(s, "NextPage", strip, {1242, 0}, {1200, 390});
    Control(s, "Buy", c, {0, -600}, {400, 120});
    kg::GameObject* hint = Element(s, "Hint", c, {0, -590}, {300, 160});
    // Hand covers Buy's centre, but the overlay rule names Hint, its parent.
    Img(s, "Hand", hint, {0, 0}, {110, 110});
  };
  // Makes sure that the layout does break rules by default; otherwise the empty result further
  // down would prove nothing.
  EXPECT_NE(Check(build), "");
  // One rule per line, a kind and a path; the line starting with # is skipped.
  const kg::host::LayoutRules rules = kg::host::LayoutRules::Parse(
      "# the strip waits beside the canvas\noffcanvas Canvas/Strip\noverlay Canvas/Hint\n",
      "rules");
  EXPECT_EQ(Check(build, rules), "");
  // A name is a whole path step: Canvas/StripX is not below Canvas/Strip.
  EXPECT_EQ(rules.offCanvas.size(), 1u);
}

TEST(LayoutCheck, ABadRulesLineNamesItsFileAndLine) {
  // Messages start with the given file name and a line number counted from 1, so the bad second
  // line gives "rules:2". A rule takes exactly one path: none and two are both refused.
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"offcanvas A\nhide B\n", "rules:2: unknown rule 'hide'"},
      {"overlay\n", "rules:1: expected 'overlay PATH'"},
      {"overlay A B\n", "rules:1: expected 'overlay PATH'"},
  };
  for (const auto& c : cases) {
    try {
      kg::host::LayoutRules::Parse(c.text, "rules");
      // Reached only when Parse did not throw. ADD_FAILURE lets the remaining rows run, where FAIL
      // would leave the test.
      ADD_FAILURE() << c.text << " was accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

}  // namespace

// A picture of a drawn colour with stripes of bare background laid on it: a stripe of rows
// wider than 3 % of the height, or of columns wider than 3 % of the width, is unused screen;
// one pixel drawn on each line, or a stripe at the limit, is not.
TEST(LayoutCheck, BandsOfBareBackgroundAcrossOrDownTheScreenAreUnusedScreen) {
  constexpr int kW = 200, kH = 1000;  // 3 %: 30 rows, 6 columns
  auto argb = [](kg::Color c) {
    const kg::host::Rgba8 v = kg::host::ToRgba8(c);
    return 0xff000000u | uint32_t{v.r} << 16 | uint32_t{v.g} << 8 | uint32_t{v.b};
  };
  const uint32_t backdrop = argb(kg::host::WorldPainter::kBackdrop);
  const uint32_t bars = argb(kg::host::kLetterbox);
  const struct {
    const char* name;
    bool rows;        // a stripe of rows (else of columns)
    int from, count;  // the stripe's first line and how many
    uint32_t colour;
    bool dotted;        // one pixel of something drawn on each line of the stripe
    const char* found;  // what the problem says, or "" for none
  } cases[] = {
      {"the backdrop above the HUD", true, 0, 31, backdrop, false, "31 px tall (rows 0..30"},
      {"the backdrop at the limit", true, 0, 30, backdrop, false, ""},
      {"letterbox bars below the panels", true, 900, 100, bars, false,
       "100 px tall (rows 900..999"},
      {"the backdrop off by the renderer's rounding", true, 400, 50, backdrop + 0x020102, false,
       "50 px tall"},
      {"a stripe with something drawn on each row", true, 400, 50, backdrop, true, ""},
      {"letterbox bars at the side", false, 0, 7, bars, false, "7 px wide (columns 0..6"},
      {"bars at the side at the limit", false, 194, 6, bars, false, ""},
      {"another colour", true, 0, 500, 0xff336699u, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint32_t> picture(kW * kH, 0xff446688u);
    for (int i = c.from; i < c.from + c.count; ++i)
      for (int j = 0; j < (c.rows ? kW : kH); ++j)
        picture[static_cast<size_t>(c.rows ? i * kW + j : j * kW + i)] =
            c.dotted && j == 17 ? 0xff000000u : c.colour;
    const kg::host::FramePixels pixels{kW, kH, kW, picture.data()};
    const std::vector<kg::host::LayoutProblem> found = kg::host::BareBands(pixels);
    if (*c.found == 0) {
      EXPECT_TRUE(found.empty()) << (found.empty() ? "" : found[0].what);
    } else {
      ASSERT_EQ(found.size(), 1u);
      EXPECT_NE(found[0].what.find(c.found), std::string::npos) << found[0].what;
    }
  }
}

// A name on a card that a scroll list cuts at its right edge: beyond the list lies a picture
// of the text's own colour, which the list does not draw on, so only what is behind the
// letters within the list is judged.
TEST(LayoutCheck, ATextCutByItsScrollListIsReadAgainstWhatLiesWithinTheList) {
  constexpr int kW = 414, kH = 736;  // a third of the canvas
  constexpr uint32_t kInkPixel = 0xff1f1f29u, kCreamPixel = 0xfffff5dbu;
  std::vector<uint32_t> picture(kW * kH, kInkPixel);
  // The list spans canvas x 221 ... 1021 (pixels 73 ... 340): cream beyond it.
  for (int y = 0; y < kH; ++y)
    for (int x = 341; x < kW; ++x) picture[static_cast<size_t>(y * kW + x)] = kCreamPixel;
  const kg::host::FramePixels pixels{kW, kH, kW, picture.data()};
  for (const bool beyond : {false, true}) {
    SCOPED_TRACE(beyond ? "mostly beyond the list's edge" : "wholly within the list");
    const Build build = [&](kg::Scene& s, kg::GameObject* canvas) {
      kg::GameObject* list = Element(s, "List", canvas, {0, 0}, {800, 600});
      list->AddComponent<kg::ScrollRect>();
      kg::Text* t = Txt(s, "Name", list, {beyond ? 480.0f : 0.0f, 0}, {200, 80}, "Kenji", 48);
      t->color = {1.0f, 0.96f, 0.86f, 1};
    };
    const std::string found = Check(build, {}, true, &pixels);
    EXPECT_EQ(found.find("reads at"), std::string::npos) << found;
  }
}
