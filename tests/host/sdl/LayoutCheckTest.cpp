// [LayoutCheck] each rule on a small canvas that breaks it, and the same canvas put right: an
// element past the canvas edge, a text too long for its rect or too small to read, a text with
// a picture drawn over it or running across a picture's edge, a control covered at its centre;
// what a layer, the off-canvas rules and the overlay rules let through.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "host/draw/LayoutCheck.h"
#include "host/draw/TextMetrics.h"
#include "host/sdl/TtfFonts.h"
#include "platform/run/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"
#include "support/UiElement.h"

namespace {

using Build = std::function<void(kg::Scene&, kg::GameObject*)>;

using kg::test::Element;

kg::Image* Img(kg::Scene& s, const std::string& name, kg::GameObject* parent, kg::Vector2 pos,
               kg::Vector2 size, float alpha = 1) {
  auto* img = Element(s, name, parent, pos, size)->AddComponent<kg::Image>();
  img->color = {0.2f, 0.3f, 0.6f, alpha};
  return img;
}

kg::Text* Txt(kg::Scene& s, const std::string& name, kg::GameObject* parent, kg::Vector2 pos,
              kg::Vector2 size, const std::string& text, int fontSize = 48) {
  auto* t = Element(s, name, parent, pos, size)->AddComponent<kg::Text>();
  t->text = text;
  t->fontSize = fontSize;
  return t;
}

kg::GameObject* Control(kg::Scene& s, const std::string& name, kg::GameObject* parent,
                        kg::Vector2 pos, kg::Vector2 size) {
  kg::Image* img = Img(s, name, parent, pos, size);
  img->gameObject()->AddComponent<kg::Button>();
  return img->gameObject();
}

// Problems found on a canvas that `build` fills; element positions are from its centre.
std::string Check(const Build& build, const kg::host::LayoutRules& rules = {}) {
  kg::Runtime runtime;
  kg::Engine& engine = runtime.engine();
  kg::EventSystem& events = runtime.events();
  engine.RegisterScene(0, "Ui", [&](kg::Scene& s) {
    auto* canvas = s.CreateObject("Canvas");
    canvas->transform().SetLocalPosition({621, 1104, 0});
    canvas->AddComponent<kg::RectTransform>(kg::Vector2{1242, 2208});
    canvas->AddComponent<kg::Canvas>();
    build(s, canvas);
  });
  engine.LoadSceneNow(0);
  runtime.Frame(1.0 / 60);
  kg::host::TtfFonts fonts;
  kg::host::TextMetrics metrics(fonts);
  EXPECT_TRUE(metrics.ready()) << "the fonts are missing";
  std::string out;
  for (const auto& p : kg::host::CheckLayout(events, metrics, rules))
    out += p.element + " " + p.what + "\n";
  return out;
}

struct Case {
  const char* name;
  Build broken;       // breaks the rule
  Build fixed;        // the same, put right
  const char* fault;  // what the check says about the broken one
};

const Case kCases[] = {
    {"a button past the right edge",
     [](kg::Scene& s, kg::GameObject* c) {
       Control(s, "Name", c, {530, 700}, {400, 100});
     },
     [](kg::Scene& s, kg::GameObject* c) {
       Control(s, "Name", c, {400, 700}, {400, 100});
     },
     "Canvas/Name is cut by the canvas edge"},
    {"a button parked beyond the edge",
     [](kg::Scene& s, kg::GameObject* c) {
       Control(s, "Info", c, {700, 600}, {100, 100});
     },
     [](kg::Scene& s, kg::GameObject* c) {
       Control(s, "Info", c, {500, 600}, {100, 100});
     },
     "Canvas/Info lies wholly off the canvas"},
    {"a text longer than its rect",
     [](kg::Scene& s, kg::GameObject* c) {
       Txt(s, "Label", c, {0, 0}, {120, 60}, "MY CLIENTS");
     },
     [](kg::Scene& s, kg::GameObject* c) {
       Txt(s, "Label", c, {0, 0}, {400, 60}, "MY CLIENTS");
     },
     "does not fit its rect"},
    {"a text too small to read",
     [](kg::Scene& s, kg::GameObject* c) {
       Txt(s, "Tiny", c, {0, 0}, {400, 60}, "AUDIO", 24);
     },
     [](kg::Scene& s, kg::GameObject* c) {
       Txt(s, "Tiny", c, {0, 0}, {400, 60}, "AUDIO", 36);
     },
     "below the smallest readable size"},
    {"a word across the edge of the picture beneath it",
     [](kg::Scene& s, kg::GameObject* c) {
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
       Control(s, "Buy", c, {0, -600}, {400, 120});
       Img(s, "Hand", c, {0, -590}, {110, 110});
     },
     [](kg::Scene& s, kg::GameObject* c) {
       Control(s, "Buy", c, {0, -600}, {400, 120});
       Img(s, "Hand", c, {0, -450}, {110, 110});
     },
     "Canvas/Buy the control is covered at its centre by Canvas/Hand"},
};

TEST(LayoutCheck, EachRuleFindsItsFaultAndPassesTheFixedLayout) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_NE(Check(c.broken).find(c.fault), std::string::npos) << Check(c.broken);
    EXPECT_EQ(Check(c.fixed), "");
  }
}

TEST(LayoutCheck, BelowALayerNothingIsJudgedAboveItEverything) {
  const Build covered = [](kg::Scene& s, kg::GameObject* c) {
    Control(s, "Buy", c, {0, -600}, {400, 120});
    Img(s, "Hand", c, {0, -590}, {110, 110});
    kg::GameObject* dim = Img(s, "Popup", c, {0, 0}, {1242, 2208}, 0.6f)->gameObject();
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
    Img(s, "NextPage", strip, {1242, 0}, {1200, 390});
    Control(s, "Buy", c, {0, -600}, {400, 120});
    kg::GameObject* hint = Element(s, "Hint", c, {0, -590}, {300, 160});
    Img(s, "Hand", hint, {0, 0}, {110, 110});
  };
  EXPECT_NE(Check(build), "");
  const kg::host::LayoutRules rules = kg::host::LayoutRules::Parse(
      "# the strip waits beside the canvas\noffcanvas Canvas/Strip\noverlay Canvas/Hint\n",
      "rules");
  EXPECT_EQ(Check(build, rules), "");
  // A name is a whole path step: Canvas/StripX is not below Canvas/Strip.
  EXPECT_EQ(rules.offCanvas.size(), 1u);
}

TEST(LayoutCheck, ABadRulesLineNamesItsFileAndLine) {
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
      ADD_FAILURE() << c.text << " was accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
