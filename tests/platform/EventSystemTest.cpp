// The event system: which element takes a press, what it is told, and world presses.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "platform/input/Input.h"
#include "platform/input/MouseHandler.h"
#include "platform/physics/BoxCollider.h"
#include "platform/run/Runtime.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"

namespace {

// The recorders append "name.event" here and the tests compare the whole list, so a missing, extra
// or misplaced event fails alike.
std::vector<std::string> events;

// Records hover events as well as presses and clicks. A tap on such an element therefore begins
// with "enter", because the press moves the pointer there in the same frame.
class PointerRecorder : public kg::Component,
                        public kg::IPointerDownHandler,
                        public kg::IPointerUpHandler,
                        public kg::IPointerClickHandler,
                        public kg::IPointerEnterHandler,
                        public kg::IPointerExitHandler {
  KG_COMPONENT(PointerRecorder)
 public:
  std::function<void()> onDown;
  void OnPointerDown(kg::PointerEventData&) override {
    Log("down");
    if (onDown) onDown();
  }
  void OnPointerUp(kg::PointerEventData&) override { Log("up"); }
  void OnPointerClick(kg::PointerEventData&) override { Log("click"); }
  void OnPointerEnter(kg::PointerEventData&) override { Log("enter"); }
  void OnPointerExit(kg::PointerEventData&) override { Log("exit"); }

 private:
  void Log(const char* what) { events.push_back(gameObject()->name() + "." + what); }
};

// Only presses and clicks, so hover noise stays out of the tests that do not look at it.
class ClickRecorder : public kg::Component,
                      public kg::IPointerDownHandler,
                      public kg::IPointerUpHandler,
                      public kg::IPointerClickHandler {
  KG_COMPONENT(ClickRecorder)
 public:
  // Runs inside the press event, after the event has been recorded, so a test can change the scene
  // in the middle of a press and still find the "down" in the list.
  std::function<void()> onDown;
  void OnPointerDown(kg::PointerEventData&) override {
    events.push_back(gameObject()->name() + ".down");
    if (onDown) onDown();
  }
  void OnPointerUp(kg::PointerEventData&) override {
    events.push_back(gameObject()->name() + ".up");
  }
  void OnPointerClick(kg::PointerEventData&) override {
    events.push_back(gameObject()->name() + ".click");
  }
};

// Records the events of objects with colliders, which arrive through the mouse handler interface
// and not through the pointer one.
class MouseRecorder : public kg::Component, public kg::IMouseHandler {
  KG_COMPONENT(MouseRecorder)
 public:
  // Sampled inside the handler, because that is the moment when game code would ask whether the
  // interface was pressed too.
  bool overInterfaceAtDown = false;
  void OnMouseDown() override {
    events.push_back(gameObject()->name() + ".mouseDown");
    overInterfaceAtDown = kg::EventSystem::Current()->IsPointerOverGameObject();
  }
  void OnMouseDrag() override { events.push_back(gameObject()->name() + ".mouseDrag"); }
  void OnMouseUp() override { events.push_back(gameObject()->name() + ".mouseUp"); }
  void OnMouseUpAsButton() override { events.push_back(gameObject()->name() + ".mouseUpAsButton"); }
};

// The middle of the 1242 by 2208 screen. Canvas offsets count from here, so an element at offset
// {x, y} is found at kCentre plus that offset.
constexpr kg::Vector2 kCentre{621, 1104};

struct EventSystemTest : ::testing::Test {
  // Must stay ahead of the two references below: members are initialised in the order they are
  // declared, and both references come from this object.
  kg::Runtime runtime;
  kg::Engine& engine = runtime.engine();
  kg::EventSystem& system = runtime.events();

  // The list is a global and outlives the fixture, so without this a test would begin with the
  // entries of the one before.
  void SetUp() override { events.clear(); }

  // The builder has run by the time this returns, so pointers that a test's lambda stores through
  // its captures can be used straight afterwards.
  void Load(kg::SceneBuilder b) {
    engine.RegisterScene(0, "Test", std::move(b));
    engine.LoadSceneNow(0);
  }
  static kg::GameObject* Canvas(kg::Scene& s, const std::string& name, int sortingOrder = 0) {
    auto* o = s.CreateObject(name);
    o->AddComponent<kg::Canvas>()->sortingOrder = sortingOrder;
    return o;
  }
  // An element centred `offset` canvas units from its parent's centre.
  static kg::GameObject* Element(kg::Scene& s, const std::string& name, kg::GameObject* parent,
                                 kg::Vector2 offset, kg::Vector2 size, bool image = true) {
    auto* o = s.CreateObject(name, parent);
    o->transform().SetLocalPosition({offset.x, offset.y, 0});
    o->AddComponent<kg::RectTransform>(size);
    // The image is what catches the pointer. Without it the element serves as a plain holder, or
    // gets another graphic from the test.
    if (image) o->AddComponent<kg::Image>();
    return o;
  }

  // Changes only the position, so a press that is under way stays held. The frame that follows is
  // what delivers the events.
  void MoveTo(kg::Vector2 at) {
    kg::Input::SetPointer(at);
    runtime.Frame(1.0 / 60);
  }
  // The position is set before the press and both are seen by one frame, so the press lands at the
  // new place and not at the old one.
  void Press(kg::Vector2 at) {
    kg::Input::SetPointer(at);
    kg::Input::PressPointer();
    runtime.Frame(1.0 / 60);
  }
  void Release(kg::Vector2 at) {
    kg::Input::SetPointer(at);
    kg::Input::ReleasePointer();
    runtime.Frame(1.0 / 60);
  }
  // Takes two frames, one for the press and one for the release.
  void Tap(kg::Vector2 at) {
    Press(at);
    Release(at);
  }
  // Lists the elements in drawing order, the lowest first. Canvases appear in it as well as the
  // elements they hold.
  std::vector<std::string> DrawnNames() {
    std::vector<std::string> names;
    system.ForEachDrawn([&](const kg::DrawItem& d) { names.push_back(d.element->name()); });
    return names;
  }
};

using Events = std::vector<std::string>;

// Measured from the centre, Under spans -200 to 200 and Over spans -100 to 300. The first tap, at
// 0, is on both, and the second, at -150, is on Under alone.
TEST_F(EventSystemTest, TheTopmostElementTakesTheTapAndTheCoveredOneGetsNothing) {
  Load([](kg::Scene& s) {
    auto* c = Canvas(s, "Canvas");
    Element(s, "Under", c, {0, 0}, {400, 400})->AddComponent<ClickRecorder>();
    Element(s, "Over", c, {100, 0}, {400, 400})->AddComponent<ClickRecorder>();
  });
  Tap(kCentre);
  EXPECT_EQ(events, (Events{"Over.down", "Over.up", "Over.click"}));
  events.clear();
  Tap({kCentre.x - 150, kCentre.y});  // only Under reaches here
  EXPECT_EQ(events, (Events{"Under.down", "Under.up", "Under.click"}));
}

TEST_F(EventSystemTest, AHigherSortingOrderDrawsOnTopWhateverTheCreationOrder) {
  Load([](kg::Scene& s) {
    // The popup is created first, so creation order alone would put it underneath; its order of 5
    // against 0 has to win. Within one canvas, later elements lie over earlier ones, as Back and
    // Button show.
    auto* popup = Canvas(s, "Popup", 5);
    Element(s, "Dialog", popup, {0, 0}, {400, 400})->AddComponent<ClickRecorder>();
    auto* hud = Canvas(s, "Hud", 0);
    Element(s, "Back", hud, {0, 0}, {1242, 2208});
    Element(s, "Button", hud, {0, 0}, {400, 400})->AddComponent<ClickRecorder>();
  });
  EXPECT_EQ(DrawnNames(), (Events{"Hud", "Back", "Button", "Popup", "Dialog"}));
  Tap(kCentre);
  EXPECT_EQ(events, (Events{"Dialog.down", "Dialog.up", "Dialog.click"}));
}

TEST_F(EventSystemTest, AClickNeedsTheReleaseOverTheElementThatTookThePress) {
  Load([](kg::Scene& s) {
    auto* c = Canvas(s, "Canvas");
    auto* button = Element(s, "Button", c, {-300, 0}, {400, 200});
    button->AddComponent<ClickRecorder>();
    Element(s, "Icon", button, {-100, 0}, {100, 100});  // no handler: the button answers for it
    Element(s, "Other", c, {300, 0}, {400, 200})->AddComponent<ClickRecorder>();
  });
  // From the centre, Button spans -500 to -100, Icon -450 to -350 and Other 100 to 500. So -250 is
  // on the button but clear of its icon, and 800 up is clear of everything.
  const kg::Vector2 onButton{kCentre.x - 250, kCentre.y}, onIcon{kCentre.x - 400, kCentre.y};
  const kg::Vector2 onOther{kCentre.x + 300, kCentre.y}, onNothing{kCentre.x, kCentre.y + 800};

  Press(onButton);
  // The release is still told to the element that took the press, wherever the pointer is by then.
  // Other hears nothing, since it did not take the press.
  Release(onOther);
  EXPECT_EQ(events, (Events{"Button.down", "Button.up"})) << "released over another element";
  events.clear();
  Press(onButton);
  Release(onNothing);
  EXPECT_EQ(events, (Events{"Button.down", "Button.up"})) << "released over nothing";
  events.clear();
  // The topmost elements differ here, Icon at the press and Button at the release. What counts for
  // a click is the element that handles the event, and that is Button both times.
  Press(onIcon);
  Release(onButton);
  EXPECT_EQ(events, (Events{"Button.down", "Button.up", "Button.click"}))
      << "pressed on the icon, released on the button that holds it";
  events.clear();
  Press(onNothing);
  Release(onButton);
  EXPECT_TRUE(events.empty()) << "a release alone is no click";
}

TEST_F(EventSystemTest, EnterAndExitFollowTheHoveredElement) {
  Load([](kg::Scene& s) {
    auto* c = Canvas(s, "Canvas");
    auto* a = Element(s, "A", c, {-300, 0}, {400, 400});
    a->AddComponent<PointerRecorder>();
    Element(s, "Label", a, {0, 0}, {100, 100});  // inside A: moving onto it does not leave A
    Element(s, "B", c, {300, 0}, {400, 400})->AddComponent<PointerRecorder>();
  });
  // A spans -500 to -100 from the centre and its label -350 to -250, so -400 is on A alone and
  // -300 is on the label.
  const kg::Vector2 onA{kCentre.x - 400, kCentre.y}, onLabel{kCentre.x - 300, kCentre.y};
  const kg::Vector2 onB{kCentre.x + 300, kCentre.y}, onNothing{kCentre.x, kCentre.y + 800};
  // Starts off both elements, so that the first "enter" comes from a real move onto A.
  MoveTo(onNothing);
  MoveTo(onA);
  MoveTo(onA);  // standing still says nothing
  MoveTo(onLabel);
  // Goes from A to B with no empty frame between them, which fixes the order: the old element's
  // exit comes before the new one's enter.
  MoveTo(onB);
  MoveTo(onNothing);
  EXPECT_EQ(events, (Events{"A.enter", "A.exit", "B.enter", "B.exit"}));
}

TEST_F(EventSystemTest, AnEventGoesToTheFirstActiveHandlerUpTheParents) {
  PointerRecorder* middle = nullptr;
  Load([&](kg::Scene& s) {
    auto* c = Canvas(s, "Canvas");
    auto* top = Element(s, "Top", c, {0, 0}, {800, 800});
    top->AddComponent<ClickRecorder>();
    // Middle has no image, so it is not what the pointer hits. Leaf catches the press but has no
    // handler, and the event climbs from there to Middle.
    auto* mid = Element(s, "Middle", top, {0, 0}, {600, 600}, false);
    middle = mid->AddComponent<PointerRecorder>();
    Element(s, "Leaf", mid, {0, 0}, {200, 200});
  });
  Tap(kCentre);
  EXPECT_EQ(events, (Events{"Middle.enter", "Middle.down", "Middle.up", "Middle.click"}))
      << "the nearest handler takes it; its parent hears nothing";
  events.clear();
  // Middle is still hovered when it is disabled. The exact list below therefore also shows that a
  // disabled handler is not told of the pointer's leaving.
  middle->SetEnabled(false);
  Tap(kCentre);
  EXPECT_EQ(events, (Events{"Top.down", "Top.up", "Top.click"}))
      << "a disabled handler is passed over";
}

TEST_F(EventSystemTest, ElementsThatCannotCatchThePointerLetThePressThrough) {
  // Each row changes one covering element in one way. The tap must then fall through to the
  // element beneath, and the last field keeps being drawn apart from catching: a disabled image
  // stops the catching, yet the element still counts as shown.
  struct Case {
    const char* name;
    std::function<void(kg::GameObject* over)> spoil;
    bool overCatches;  // the control row
    bool overShown;    // drawn, though it may not catch
  };
  const std::vector<Case> cases = {
      {"untouched (control)", [](kg::GameObject*) {}, true, true},
      {"inactive", [](kg::GameObject* o) { o->SetActive(false); }, false, false},
      {"inactive parent", [](kg::GameObject* o) { o->parent()->SetActive(false); }, false, false},
      {"raycastTarget off",
       [](kg::GameObject* o) { o->GetComponent<kg::Image>()->raycastTarget = false; }, false, true},
      {"image disabled", [](kg::GameObject* o) { o->GetComponent<kg::Image>()->SetEnabled(false); },
       false, true},
      {"text only",
       [](kg::GameObject* o) {
         kg::Engine::Current().Destroy(o->GetComponent<kg::Image>());
         o->AddComponent<kg::Text>()->text = "label";  // texts do not catch unless asked
       },
       false, true},
      {"zero width",
       [](kg::GameObject* o) {
         // The height stays at 100, so one zero side is enough to leave nothing to hit or draw.
         o->GetComponent<kg::RectTransform>()->sizeDelta = {0, 100};
       },
       false, false},
      {"canvas disabled",
       [](kg::GameObject* o) {
         // Two steps up from the element: first the holder, then the canvas that belongs to this
         // row alone.
         o->parent()->parent()->GetComponent<kg::Canvas>()->SetEnabled(false);
       },
       false, false},
  };
  // One row per case: an element in the base canvas, covered by one in a canvas of its own.
  std::vector<kg::GameObject*> overs;
  // Rows are 200 apart and elements 100 high, so no tap can touch a neighbouring row. Row 0 is at
  // 1800 and row 7 at 400, both on the screen.
  auto rowY = [](size_t i) { return 1800.0f - 200.0f * static_cast<float>(i); };
  Load([&](kg::Scene& s) {
    auto* base = Canvas(s, "Base", 0);
    for (size_t i = 0; i < cases.size(); ++i) {
      const std::string n = std::to_string(i);
      // rowY gives screen heights while elements take offsets from the centre, hence the
      // subtraction: row 0 is at 1800 - 1104 = 696.
      Element(s, "Under" + n, base, {0, rowY(i) - kCentre.y}, {400, 100})
          ->AddComponent<ClickRecorder>();
      auto* cover = Canvas(s, "Cover" + n, 1);
      // Gives the "inactive parent" row something to switch off between the element and its
      // canvas.
      auto* holder = s.CreateObject("Holder", cover);
      auto* over = Element(s, "Over" + n, holder, {0, rowY(i) - kCentre.y}, {400, 100});
      over->AddComponent<ClickRecorder>();
      // Pushed in row order, so overs[i] belongs to cases[i] in the loops below.
      overs.push_back(over);
    }
  });
  for (size_t i = 0; i < cases.size(); ++i) cases[i].spoil(overs[i]);
  runtime.Frame(1.0 / 60);  // lets the deferred destroy of the "text only" case happen

  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    events.clear();
    const std::string who = (cases[i].overCatches ? "Over" : "Under") + std::to_string(i);
    const kg::Vector2 at{kCentre.x, rowY(i)};
    Tap(at);
    EXPECT_EQ(events, (Events{who + ".down", who + ".up", who + ".click"}));
    EXPECT_EQ(system.TopmostAt(at)->name(), who);
    EXPECT_EQ(system.IsShown(overs[i]), cases[i].overShown);
  }
}

TEST_F(EventSystemTest, AScrollViewClipsItsContentToItsViewport) {
  kg::ScrollRect* scroll = nullptr;
  kg::GameObject *first = nullptr, *last = nullptr;
  Load([&](kg::Scene& s) {
    auto* c = Canvas(s, "Canvas");
    // The view and its content have no image, so they catch nothing themselves and TopmostAt can
    // return null between the entries.
    auto* view = Element(s, "View", c, {0, 0}, {400, 300}, false);
    scroll = view->AddComponent<kg::ScrollRect>();
    auto* content = Element(s, "Content", view, {0, 0}, {1200, 300}, false);
    scroll->content = content;
    // Entries at the content's left and right ends; only one fits the viewport at a time.
    first = Element(s, "First", content, {-450, 0}, {300, 300});
    first->AddComponent<ClickRecorder>();
    last = Element(s, "Last", content, {450, 0}, {300, 300});
    last->AddComponent<ClickRecorder>();
  });
  // The content is 1200 wide and the view 400, which leaves 800 to travel. At 0 the left edges
  // meet and the content's centre is 400 right of the view's, so First spans -200 to 100 and Last
  // is centred at 450 + 400 = 850.
  scroll->SetHorizontalNormalizedPosition(0);
  EXPECT_TRUE(system.IsShown(first));
  EXPECT_FALSE(system.IsShown(last));
  const kg::Rect lastRect = *system.ScreenRectOf(last);
  EXPECT_EQ(lastRect.Center().x, kCentre.x + 450 + 400) << "its rect is known while clipped away";
  EXPECT_EQ(system.TopmostAt(lastRect.Center()), nullptr);
  Tap(lastRect.Center());
  EXPECT_TRUE(events.empty()) << "a clipped entry outside the viewport takes no press";

  // Now the right edges meet and the content's centre is at -400, which brings Last to 50,
  // spanning -100 to 200, and First to -850.
  scroll->SetHorizontalNormalizedPosition(1);
  EXPECT_FALSE(system.IsShown(first));
  ASSERT_TRUE(system.IsShown(last));
  Tap(system.ScreenRectOf(last)->Center());
  EXPECT_EQ(events, (Events{"Last.down", "Last.up", "Last.click"}));
  // A partly visible entry catches only inside the viewport.
  scroll->SetHorizontalNormalizedPosition(0.75f);  // Last spans 100 ... 400, the view -200 ... 200
  const kg::Rect r = *system.ScreenRectOf(last);
  EXPECT_EQ(system.TopmostAt({r.xMin() + 10, r.Center().y}), last);
  // This point is 390 right of the centre, still on the screen and inside Last's own rect, so only
  // the viewport's edge at 200 can rule it out.
  EXPECT_EQ(system.TopmostAt({r.xMax() - 10, r.Center().y}), nullptr);
}

TEST_F(EventSystemTest, ScreenRectsFollowPositionsAndScalesThroughTheHierarchy) {
  kg::GameObject *panel = nullptr, *badge = nullptr, *loose = nullptr;
  Load([&](kg::Scene& s) {
    auto* c = Canvas(s, "Canvas");
    panel = Element(s, "Panel", c, {100, -200}, {300, 100});
    // The scale applies to the panel's own size and to the offsets and sizes of its children.
    // Panel becomes 600 by 200 about {721, 904}; Badge moves by {100, 20} from there to {821, 924}
    // and becomes 40 by 40.
    panel->transform().SetLocalScale({2, 2, 1});
    badge = Element(s, "Badge", panel, {50, 10}, {20, 20});
    loose = s.CreateObject("Loose");
    loose->AddComponent<kg::RectTransform>();
  });
  EXPECT_EQ(*system.ScreenRectOf(panel), kg::Rect::FromCenter({721, 904}, {600, 200}));
  EXPECT_EQ(*system.ScreenRectOf(badge), kg::Rect::FromCenter({821, 924}, {40, 40}));
  // A canvas has the whole screen as its rect, though nobody gave it a size.
  EXPECT_EQ(*system.ScreenRectOf(panel->parent()), (kg::Rect{0, 0, 1242, 2208}));
  EXPECT_FALSE(system.ScreenRectOf(loose)) << "a rect outside every canvas is drawn nowhere";
  EXPECT_FALSE(system.IsShown(loose));
}

TEST_F(EventSystemTest, IsPointerOverGameObjectSeesOnlyElementsThatCatch) {
  kg::GameObject* popup = nullptr;
  Load([&](kg::Scene& s) {
    auto* c = Canvas(s, "Canvas");
    Element(s, "Label", c, {0, 500}, {400, 100}, false)->AddComponent<kg::Text>();
    popup = Element(s, "Popup", c, {0, 0}, {400, 400});
    popup->SetActive(false);
  });
  const struct {
    kg::Vector2 at;
    // The three probes are a text, which does not catch by default, a popup that is switched off,
    // and a bare spot of the canvas.
    bool over;
  } probes[] = {{{kCentre.x, kCentre.y + 500}, false}, {kCentre, false}, {{10, 10}, false}};
  for (auto& p : probes) {
    MoveTo(p.at);
    EXPECT_EQ(system.IsPointerOverGameObject(), p.over);
  }
  // The last probe left the pointer in the corner, so it has to return before the popup is
  // switched on. No frame runs after SetActive, so the answer must be worked out at the time of
  // the call.
  MoveTo(kCentre);
  popup->SetActive(true);
  EXPECT_TRUE(system.IsPointerOverGameObject()) << "answers for now, not for the frame's start";
}

TEST_F(EventSystemTest, AnElementDestroyedDuringItsPressIsToldNothingMore) {
  Load([&](kg::Scene& s) {
    auto* c = Canvas(s, "Canvas");
    auto* b = Element(s, "Button", c, {0, 0}, {400, 400});
    // The button destroys itself from within its own press event, so the event system has to cope
    // with a target that is gone by the time of the release.
    b->AddComponent<ClickRecorder>()->onDown = [b] { kg::Engine::Current().Destroy(b); };
  });
  Tap(kCentre);
  EXPECT_EQ(events, (Events{"Button.down"}));
  // The system must also let go of the pressed element, or it would keep a pointer to a destroyed
  // object.
  EXPECT_EQ(system.pressed(), nullptr);
}

// --- World objects ---------------------------------------------------------------------------

struct WorldEventsTest : EventSystemTest {
  // Both recorders belong to the scene and are null until Build has run.
  MouseRecorder* character = nullptr;
  MouseRecorder* wall = nullptr;
  void Build(bool withOverlay = false) {
    Load([&](kg::Scene& s) {
      auto* cam = s.CreateObject("Camera");
      // The camera stands at z -10, with the character at 0 and the wall at 5, so a ray through
      // the centre meets the character first.
      cam->transform().SetLocalPosition({0, 0, -10});
      cam->AddComponent<kg::Camera>()->isMain = true;
      auto* ch = s.CreateObject("Character");
      ch->AddComponent<kg::BoxCollider>();
      character = ch->AddComponent<MouseRecorder>();
      // Behind the character and on another layer: a press reaches the nearest, of any layer.
      auto* w = s.CreateObject("Wall");
      w->transform().SetLocalPosition({0, 0, 5});
      w->layer = 9;
      w->AddComponent<kg::BoxCollider>(kg::Vector3{}, kg::Vector3{20, 20, 1});
      wall = w->AddComponent<MouseRecorder>();
      if (withOverlay) {
        auto* c = Canvas(s, "Canvas");
        // Hint has an image but no handler: it catches the pointer without doing anything with the
        // press.
        Element(s, "Hint", c, {0, 0}, {300, 300});
      }
    });
  }
};

TEST_F(WorldEventsTest, APressDragsWhileHeldAndClicksWhenReleasedOverTheSameCollider) {
  Build();
  Press(kCentre);
  // Each frame spent moving while held gives one drag. The frames of the press and of the release
  // add none, so the list has exactly two.
  MoveTo({kCentre.x + 20, kCentre.y});  // held: MoveTo does not release
  MoveTo({kCentre.x + 40, kCentre.y});
  Release({kCentre.x + 40, kCentre.y});
  EXPECT_EQ(events, (Events{"Character.mouseDown", "Character.mouseDrag", "Character.mouseDrag",
                            "Character.mouseUp", "Character.mouseUpAsButton"}));
}

TEST_F(WorldEventsTest, AReleaseAwayFromThePressedColliderIsNoButtonPress) {
  Build();
  Press(kCentre);
  // The release goes to the character that took the press, and without "mouseUpAsButton" since the
  // pointer has left it. The wall hears nothing until a press begins on it, as the second tap
  // shows.
  Release({kCentre.x + 400, kCentre.y});  // over the wall now
  EXPECT_EQ(events, (Events{"Character.mouseDown", "Character.mouseUp"}));
  events.clear();
  Tap({kCentre.x + 400, kCentre.y});
  EXPECT_EQ(events, (Events{"Wall.mouseDown", "Wall.mouseUp", "Wall.mouseUpAsButton"}));
}

TEST_F(WorldEventsTest, ATapUnderAnInterfaceElementStillReachesTheObject) {
  // The hint covers the centre, and the character is still told of the press. Interface elements
  // do not hold back world presses, so a game that wants that must ask IsPointerOverGameObject
  // itself.
  Build(/*withOverlay=*/true);
  Tap(kCentre);
  EXPECT_EQ(events,
            (Events{"Character.mouseDown", "Character.mouseUp", "Character.mouseUpAsButton"}));
  EXPECT_TRUE(character->overInterfaceAtDown) << "and the game can tell the element was there";
}

TEST_F(WorldEventsTest, WithoutAMainCameraNothingIsPressedAndTheLogSaysWhy) {
  Build();
  // Cleared only after the scene is built, since main() has to find the camera first. The camera
  // object itself stays, so it is the missing flag that stops the press.
  kg::Camera::main()->isMain = false;
  Tap(kCentre);
  EXPECT_TRUE(events.empty());
  bool warned = false;
  // Looks for a part of the message anywhere in the log, so other lines and the rest of the
  // wording do not matter.
  for (auto& l : kg::Log::Lines()) warned = warned || l.find("no main camera") != std::string::npos;
  EXPECT_TRUE(warned);
}

}  // namespace
