// [Buttons] press effects, the click callback and the panel switch, driven by calling the
// pointer handlers as the event system does: press, release, then click.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FieldNames.h"
#include "platform/motion/TweenManager.h"
#include "platform/run/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Widgets.h"
#include "ui/AnimationButton.h"
#include "ui/ButtonController.h"
#include "ui/SwitchPanels.h"

namespace {

// Calls pointer handlers directly on components built by hand, then runs a counted number of
// frames and compares the resulting scales, callbacks and active panels. A frame is 0.01 s, so the
// 0.1 s press and release tweens take ten. The fixture opens a scene holding one root object,
// under which the helpers create what each test needs. Since no event system takes part, each test
// must send press, release and click itself, in that order where the order matters.
constexpr double kFrame = 0.01;

struct ButtonsTest : ::testing::Test {
  kg::Runtime runtime;
  kg::Engine& engine = runtime.engine();
  // Like engine, a reference into runtime, which must therefore be declared before both.
  kg::TweenManager& tweens = runtime.tweens();
  kg::GameObject* root = nullptr;
  kg::PointerEventData pointer;

  void SetUp() override {
    // root is null until LoadSceneNow has run this builder, so Object and Button work only after
    // SetUp.
    engine.RegisterScene(0, "Test", [this](kg::Scene& s) { root = s.CreateObject("Canvas"); });
    engine.LoadSceneNow(0);
  }
  kg::GameObject* Object(const std::string& name) {
    return engine.ActiveScene()->CreateObject(name, root);
  }
  ButtonController* Button(const std::string& name) {
    kg::GameObject* go = Object(name);
    // The image goes on first because the controller picks up its imgButton as it is created.
    go->AddComponent<kg::Image>();
    return go->AddComponent<ButtonController>();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) runtime.Frame(kFrame);
  }
  static kg::Vector3 ScaleOf(const kg::Component* c) {
    return c->gameObject()->transform().localScale();
  }
};

// --- ButtonController -----------------------------------------------------------------------

TEST_F(ButtonsTest, TapGrowsWhileHeldReturnsOnReleaseAndCallsBackOnTheClick) {
  // The held scale is 1.25 times the rest scale on each axis: {2, 2, 1} grows to {2.5, 2.5, 1.25}.
  // With scaleWhenClick off the press leaves the scale alone.
  struct Case {
    bool scaleWhenClick;
    kg::Vector3 rest;
    kg::Vector3 held;
  };
  const Case cases[] = {
      {true, {1, 1, 1}, {1.25f, 1.25f, 1.25f}},
      {true, {2, 2, 1}, {2.5f, 2.5f, 1.25f}},
      {false, {1, 1, 1}, {1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("scaleWhenClick ") + (c.scaleWhenClick ? "true" : "false") +
                 " rest x " + std::to_string(c.rest.x));
    // c is a reference into the array, so &c - cases is its index and the names run B0, B1, B2; a
    // copy of the element would break this.
    ButtonController* b = Button("B" + std::to_string(&c - cases));
    b->scaleWhenClick = c.scaleWhenClick;
    // The field and the transform get the same rest scale, so the button returns to where it
    // began.
    b->scaleTo = c.rest;
    b->transform()->SetLocalScale(c.rest);
    std::vector<std::string> order;
    b->OnClick([&] { order.push_back("callback"); });

    b->OnPointerDown(pointer);
    Frames(10);  // moveDuration, 0.1 s
    EXPECT_EQ(ScaleOf(b), c.held);
    // Half a second more with the button still down: the growth must hold, not swing back by
    // itself.
    Frames(50);
    EXPECT_EQ(ScaleOf(b), c.held);
    b->OnPointerUp(pointer);
    // Added after OnPointerUp returns, so a callback run by the release would come before it in
    // the list and fail the comparison.
    order.push_back("released");
    Frames(10);
    EXPECT_EQ(ScaleOf(b), c.rest);
    b->OnPointerClick(pointer);
    EXPECT_EQ(order, (std::vector<std::string>{"released", "callback"}));
  }
}

TEST_F(ButtonsTest, OnClickKeepsTheStoredCallbackForAnEmptyOneAndReplacesItForAnother) {
  ButtonController* b = Button("B");
  b->OnPointerClick(pointer);  // no callback yet: nothing happens
  std::vector<int> calls;
  b->OnClick([&] { calls.push_back(1); });
  // Both kinds of empty callback, a null pointer and a default-constructed one, must leave the
  // first in place, so the next click still adds 1.
  b->OnClick(nullptr);
  b->OnClick(CallBackClick{});
  b->OnPointerClick(pointer);
  b->OnClick([&] { calls.push_back(2); });
  b->OnPointerClick(pointer);
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
}

TEST_F(ButtonsTest, PressReplacesARunningMoveOrScaleOfTheElement) {
  ButtonController* b = Button("B");
  // The pop would take 1 s and is stopped at 0.2 s. The press still ends at 1.25, not at 1.25
  // times the scale the pop had reached.
  b->ScaleUpdate({3, 3, 3}, 1);  // e.g. a pop under way
  Frames(20);
  b->OnPointerDown(pointer);
  Frames(20);
  EXPECT_EQ(ScaleOf(b), (kg::Vector3{1.25f, 1.25f, 1.25f}));
  // Runs past the time the pop would have ended; had it survived the press, it would have carried
  // the scale on to 3.
  Frames(100);
  EXPECT_EQ(ScaleOf(b), (kg::Vector3{1.25f, 1.25f, 1.25f}));
}

TEST_F(ButtonsTest, ButtonTakesItsImageWhenCreatedAndListsItsFields) {
  ButtonController* b = Button("B");
  EXPECT_EQ(b->imgButton, b->gameObject()->GetComponent<kg::Image>());
  EXPECT_EQ(b->moveDuration, 0.1f);
  EXPECT_EQ(b->easeType, kg::Ease::Linear);
  EXPECT_EQ(kgtest::NamesOf(*b),
            (std::vector<std::string>{"animator", "invulnerable", "moveDuration", "id",
                                      "idrotation", "easeType", "imgButton", "callBackClick",
                                      "scaleWhenClick", "scaleTo"}));
  // A copy wakes with its own image and no callback of the original's.
  int calls = 0;
  b->OnClick([&] { ++calls; });
  // The original has its callback by now, so a click on the copy would raise calls if the callback
  // were copied along.
  auto* copy = engine.Instantiate(*b->gameObject(), root)->GetComponent<ButtonController>();
  EXPECT_EQ(copy->imgButton, copy->gameObject()->GetComponent<kg::Image>());
  EXPECT_NE(copy->imgButton, b->imgButton);
  copy->OnPointerClick(pointer);
  EXPECT_EQ(calls, 0);
}

// --- AnimationButton ------------------------------------------------------------------------

TEST_F(ButtonsTest, AnimationButtonShrinksWhileHeldUnlessHiddenOrMirrored) {
  // Unlike ButtonController, the targets are fixed, not factors: a rest of 2 shrinks to 0.85, not
  // 1.7, and is released to 1. The cases with x at 0 or below stay untouched by both handlers.
  struct Case {
    kg::Vector3 rest;
    kg::Vector3 held;
    kg::Vector3 released;
  };
  const Case cases[] = {
      {{1, 1, 1}, {0.85f, 0.85f, 0.85f}, {1, 1, 1}},
      {{2, 2, 2}, {0.85f, 0.85f, 0.85f}, {1, 1, 1}},  // a non-unit rest ends at (1, 1, 1)
      {{0, 1, 1}, {0, 1, 1}, {0, 1, 1}},              // hidden
      {{-1, 1, 1}, {-1, 1, 1}, {-1, 1, 1}},           // mirrored
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("rest x " + std::to_string(c.rest.x));
    auto* a = Object("A" + std::to_string(&c - cases))->AddComponent<AnimationButton>();
    a->transform()->SetLocalScale(c.rest);
    a->OnPointerDown(pointer);
    Frames(10);
    EXPECT_EQ(ScaleOf(a), c.held);
    a->OnPointerUp(pointer);
    Frames(10);
    EXPECT_EQ(ScaleOf(a), c.released);
  }
}

TEST_F(ButtonsTest, AnimationButtonReleasedQuicklyRunsBothTweensAndEndsAtOne) {
  auto* a = Object("A")->AddComponent<AnimationButton>();
  a->OnPointerDown(pointer);
  Frames(5);
  // Released at 0.05 s, halfway through the press tween. The release tween runs until 0.15 s, so
  // the two overlap for five frames and the later one settles the scale.
  a->OnPointerUp(pointer);
  EXPECT_EQ(tweens.runningCount(), 2u);  // the press tween is not stopped
  Frames(5);
  EXPECT_EQ(tweens.runningCount(), 1u);  // it ran out at 0.1 s
  Frames(5);
  EXPECT_EQ(ScaleOf(a), kg::Vector3::one());
  // Further frames show that nothing is left to pull the scale back towards 0.85.
  Frames(20);
  EXPECT_EQ(ScaleOf(a), kg::Vector3::one());
}

// --- SwitchPanels ---------------------------------------------------------------------------

TEST_F(ButtonsTest, SwitchPanelsShowsMenuWhenOnAndPanelWhenOff) {
  kg::GameObject* go = Object("Switch");
  // Both panels are children of the switch, so copying it later brings them along and the copy can
  // refer to its own pair.
  kg::GameObject* menu = engine.ActiveScene()->CreateObject("Menu", go);
  kg::GameObject* panel = engine.ActiveScene()->CreateObject("Panel", go);
  auto* toggle = go->AddComponent<kg::Toggle>();
  auto* sw = go->AddComponent<SwitchPanels>();
  sw->Menu = menu;
  sw->Panel = panel;
  // Checked before any frame has run: the listener is in place as soon as SwitchPanels is added to
  // an object that already has its Toggle.
  EXPECT_EQ(toggle->onValueChanged.Label(), "SwitchPanels.OnToggleClick");

  toggle->OnPointerClick(pointer);  // on -> off
  EXPECT_FALSE(menu->activeSelf());
  EXPECT_TRUE(panel->activeSelf());
  toggle->OnPointerClick(pointer);  // off -> on
  EXPECT_TRUE(menu->activeSelf());
  EXPECT_FALSE(panel->activeSelf());

  // A copy of the whole switch listens once, with its own panels, and leaves the original's.
  kg::GameObject* copy = engine.Instantiate(*go, root);
  auto* copyToggle = copy->GetComponent<kg::Toggle>();
  EXPECT_EQ(copyToggle->onValueChanged.Label(), "SwitchPanels.OnToggleClick");
  // The original was left on, so the copy starts on and one click turns it off, changing only its
  // own panels.
  copyToggle->OnPointerClick(pointer);
  EXPECT_FALSE(copy->FindChild("Menu")->activeSelf());
  EXPECT_TRUE(copy->FindChild("Panel")->activeSelf());
  EXPECT_TRUE(menu->activeSelf());
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(kgtest::NamesOf(*sw), (std::vector<std::string>{"Menu", "Panel"}));
}

}  // namespace
