// [MoneyCounter][PopupView][ScreenDimmer] a gain counts the shown money up and pops it when it
// lands while the game's figure is whole at once; a purchase ticks it down; the one dimming
// layer lies under the popup shown last, follows it as popups open and close, and fades; a
// popup enters from smaller and leaves as a copy that shrinks and goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/input/Input.h"
#include "platform/run/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"
#include "support/UiElement.h"
#include "support/UiScene.h"
#include "ui/MoneyCounter.h"
#include "ui/PopupView.h"
#include "ui/PressFeedback.h"
#include "ui/ScreenDimmer.h"
#include "ui/UIAnimations.h"

namespace {

using kg::test::UiScene;

// Runs the money counter, its flying coins and the dimmed popups in scenes built by three
// fixtures. The tests act as the game would, by changing a plain `money` variable, clicking a
// control or switching a popup on or off, and leave the components to notice it. Waiting times
// come from the components' own constants at 60 frames a second, with a frame or more to spare
// because the casts cut off fractions. For popups the order of the canvas's children is what
// counts, as later children are drawn on top.
struct MoneyCounterTest : UiScene {
  double money = 100;
  MoneyCounter* counter = nullptr;
  UIAnimations* pop = nullptr;
  void SetUp() override {
    Open([this](kg::Scene& s) {
      kg::GameObject* go = kg::test::Element(s, "Money", canvas, {0, 900}, {380, 100});
      auto* text = go->AddComponent<kg::Text>();
      pop = go->AddComponent<UIAnimations>();
      pop->scaleUpBigDur = 0.1f;
      pop->scaleDownToDesiredScaleDur = 0.1f;
      counter = go->AddComponent<MoneyCounter>();
      counter->text = text;
      counter->pop = pop;
      counter->money = [this] { return money; };
      counter->format = [](double v) { return std::to_string(static_cast<long>(v)); };
    });
  }
  std::string Shown() const { return counter->text->text; }
};

TEST_F(MoneyCounterTest, WhatTheGameStartsWithIsShownAtOnce) {
  // No frame is run first: the opening amount must not be counted up from zero as if it were a
  // gain.
  EXPECT_EQ(Shown(), "100");
}

TEST_F(MoneyCounterTest, AGainCountsUpOverTheCountAndPopsWhenItLands) {
  money = 1100;
  Frames(1);
  EXPECT_GT(counter->shown(), 100);
  EXPECT_LT(counter->shown(), 1100) << "the gain is counted in, not jumped to";
  // Half of the 1000 gained would make 600, so around half time more than half has to be counted
  // in already.
  Frames(static_cast<int>(MoneyCounter::kCountSeconds * 60 / 2));
  EXPECT_GT(counter->shown(), 600) << "fast at first";
  EXPECT_LT(counter->shown(), 1100);
  EXPECT_EQ(counter->gameObject()->transform().localScale().x, 1) << "no pop before it lands";
  // The two casts can together lose up to a frame of the count; the two extra frames make up for
  // it.
  Frames(static_cast<int>(MoneyCounter::kCountSeconds * 60 / 2) + 2);
  EXPECT_EQ(Shown(), "1100");
  float peak = 0;
  for (int i = 0; i < 12; ++i) {
    // Sampled before the step, over 12 frames: the 0.1 s up and 0.1 s down set for this pop.
    peak = std::max(peak, counter->gameObject()->transform().localScale().x);
    Frames(1);
  }
  EXPECT_GT(peak, 1.05f) << "it pops on arrival";
}

TEST_F(MoneyCounterTest, ASpendTicksDownQuicklyAndAGainDuringACountRetargets) {
  money = 40;
  Frames(static_cast<int>(MoneyCounter::kSpendSeconds * 60) + 1);
  EXPECT_EQ(Shown(), "40");
  money = 540;
  Frames(10);
  money = 1040;  // a second reward while the first is counted
  // One full count after the second reward is enough, so the running count is turned to 1040
  // rather than finished at 540 first.
  Frames(static_cast<int>(MoneyCounter::kCountSeconds * 60) + 1);
  EXPECT_EQ(Shown(), "1040");
}

// Coins fly only for a gain a press brought (a claim), from that control to the counter.
struct CoinsTest : UiScene {
  double money = 100;
  kg::GameObject* layer = nullptr;
  kg::GameObject* icon = nullptr;
  void SetUp() override {
    Open([this](kg::Scene& s) {
      // It has the size and the middle of the canvas, so a coin's local position can be compared
      // with the offsets of the controls.
      layer = kg::test::Element(s, "Effects", canvas, {0, 0}, {1242, 2208});
      icon = kg::test::Element(s, "Icon", canvas, {-500, 990}, {96, 96});
      kg::GameObject* go = kg::test::Element(s, "Money", canvas, {-300, 990}, {380, 100});
      auto* counter = go->AddComponent<MoneyCounter>();
      // Neither a format nor a pop is set in this fixture, so the counter has to work without
      // them.
      counter->text = go->AddComponent<kg::Text>();
      counter->money = [this] { return money; };
      counter->coinLayer = layer;
      counter->coinTarget = icon;
      kg::GameObject* claim = kg::test::Element(s, "Claim", canvas, {0, -300}, {400, 120});
      claim->AddComponent<kg::Image>();
      // The money rises inside the click handler, which is what ties this gain to the press.
      claim->AddComponent<kg::Button>()->onClick.Add("Test.Claim", [this] { money += 500; });
      s.CreateObject("PressFeedback")->AddComponent<PressFeedback>();
    });
  }
  void ClickClaim() {
    // 300 below 1104, the middle of a canvas 2208 high, which is where Claim lies.
    kg::Input::SetPointer({621, 804});
    kg::Input::PressPointer();
    Frames(1);
    kg::Input::ReleasePointer();
    Frames(1);
  }
};

TEST_F(CoinsTest, AClaimFliesCoinsFromItsControlToTheCounterAndTheyGo) {
  ClickClaim();
  // An ASSERT, as front() on an empty list below would be undefined.
  ASSERT_EQ(layer->children().size(), static_cast<size_t>(MoneyCounter::kCoins));
  const kg::Vector3 start = layer->children().front()->transform().localPosition();
  // The 60 units allowed are half the height of the claim control.
  EXPECT_NEAR(start.y, -300, 60) << "from the claim control";
  Frames(60);
  EXPECT_TRUE(layer->children().empty()) << "landed and gone";
}

TEST_F(CoinsTest, IncomeWithoutAPressFliesNoCoins) {
  money += 12;
  // Two frames would be enough for coins to appear, since a claim has them out by the end of the
  // frame of its release.
  Frames(2);
  EXPECT_TRUE(layer->children().empty());
  ClickClaim();
  // Lets the claim's coins land, so that coins found afterwards could come only from the income
  // that follows.
  Frames(60);
  money += 12;  // a second later: the idle income, not the claim
  Frames(2);
  EXPECT_TRUE(layer->children().empty());
}

struct PopupsTest : UiScene {
  kg::Image* dim = nullptr;
  kg::GameObject* hudButton = nullptr;
  kg::GameObject* first = nullptr;
  kg::GameObject* second = nullptr;
  void SetUp() override {
    Open([this](kg::Scene& s) {
      dim = kg::test::Element(s, "Dimmer", canvas, {0, 0}, {1242, 2208})->AddComponent<kg::Image>();
      dim->color = {0, 0, 0, 0};
      dim->gameObject()->SetActive(false);
      // The dimmer runs on an object of its own, because the layer it controls starts inactive and
      // has to be switched on by it.
      s.CreateObject("ScreenDimmer")->AddComponent<ScreenDimmer>()->dim = dim;
      first = Popup(s, "First");
      second = Popup(s, "Second");
      // Built after the popups, as the HUD's openers were: still below an open popup.
      hudButton = kg::test::Element(s, "Audio", canvas, {-145, 860}, {150, 90});
      hudButton->AddComponent<kg::Image>();
    });
  }
  kg::GameObject* Popup(kg::Scene& s, const std::string& name) {
    kg::GameObject* root = kg::test::Element(s, name, canvas, {0, 0}, {1242, 2208});
    kg::GameObject* dialog = kg::test::Element(s, "Dialog", root, {0, 0}, {900, 900});
    dialog->AddComponent<kg::Image>();
    root->AddComponent<PopupView>()->dialog = dialog;
    // Switched off last, when the view is complete, so that a test opens the popup by activating
    // its root and nothing more.
    root->SetActive(false);
    return root;
  }
  // The dimming layer lies directly under `popup`, which is drawn last.
  void ExpectDimmedUnder(kg::GameObject* popup) {
    const auto& children = canvas->children();
    // With fewer than two children the unsigned size() - 2 would wrap around. The ASSERT leaves
    // this helper only; the calling test goes on.
    ASSERT_GE(children.size(), 2u);
    EXPECT_EQ(children.back(), popup);
    EXPECT_EQ(children[children.size() - 2], dim->gameObject());
  }
};

TEST_F(PopupsTest, TheOneDimmingLayerLiesUnderThePopupShownLast) {
  first->SetActive(true);
  Frames(1);
  EXPECT_TRUE(dim->gameObject()->activeSelf());
  ExpectDimmedUnder(first);
  // The HUD button was created after the popups, so it is below the layer only because layer and
  // popup were brought forward on opening.
  EXPECT_LT(hudButton->GetSiblingIndex(), dim->gameObject()->GetSiblingIndex());
  second->SetActive(true);
  Frames(1);
  ExpectDimmedUnder(second);
  second->SetActive(false);
  Frames(1);
  // The closing popup leaves a shrinking copy that starts as the last child; a frame later the
  // popup still open has to be on top of it.
  ExpectDimmedUnder(first);
  Frames(20);
  EXPECT_FLOAT_EQ(dim->color.a, ScreenDimmer::kAlpha);
  first->SetActive(false);
  Frames(1);
  EXPECT_FALSE(dim->raycastTarget) << "fading out, it no longer takes the taps";
  // The layer stays active until the fade has run out, so it cannot simply be switched off on
  // closing.
  Frames(static_cast<int>(ScreenDimmer::kFadeSeconds * 60) + 1);
  EXPECT_FALSE(dim->gameObject()->activeSelf());
}

TEST_F(PopupsTest, AnOrderSetOnPurposeAfterwardsIsKept) {
  // Both open before a frame runs, so the order of activation has to decide, and the later one
  // wins.
  first->SetActive(true);
  second->SetActive(true);
  Frames(1);
  ExpectDimmedUnder(second);
  first->SetAsLastSibling();  // brought forward by the game
  // No popup opened or closed here. The layer has to follow the new order, not put back the one it
  // chose itself.
  Frames(1);
  ExpectDimmedUnder(first);
}

TEST_F(PopupsTest, APopupEntersFromSmallerAndLeavesAsACopyThatShrinksAndGoes) {
  first->SetActive(true);
  // Read before a frame runs: the small scale is set by the activation, or the popup would flash
  // at full size first.
  EXPECT_FLOAT_EQ(first->transform().localScale().x, PopupView::kEnterFrom);
  Frames(static_cast<int>(PopupView::kEnterSeconds * 60) + 1);
  EXPECT_FLOAT_EQ(first->transform().localScale().x, 1);
  const size_t before = canvas->children().size();
  first->SetActive(false);
  // The popup itself stays a child while inactive, so the copy adds one, and it exists as soon as
  // SetActive returns.
  ASSERT_EQ(canvas->children().size(), before + 1);
  kg::GameObject* ghost = canvas->children().back();
  EXPECT_NE(ghost, first);
  Frames(5);
  EXPECT_LT(ghost->transform().localScale().x, 1);
  Frames(static_cast<int>(PopupView::kLeaveSeconds * 60) + 2);
  EXPECT_EQ(canvas->children().size(), before) << "the leaving copy is gone";
}

TEST_F(PopupsTest, APopupGoingWithItsSceneLeavesNoCopyBehind) {
  first->SetActive(true);
  Frames(2);
  engine.Destroy(first);
  // Counted after Destroy, which takes effect in the next frame, so the popup is still included. A
  // leaving copy would fill its place and keep the count unchanged.
  const size_t before = canvas->children().size();
  Frames(1);
  EXPECT_EQ(canvas->children().size(), before - 1) << "gone, and no leaving copy made";
}

}  // namespace
