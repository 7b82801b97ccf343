// [SpeakerLife][TapHint][DamageTrail][HiddenWhen][TimedShow] the small motions that make the
// interface answer: a speech box only with words in it and its speaker moving while they type;
// a pointing hand that taps; a health bar's trail that holds, then runs down after a blow; the
// fight's gauges gone once the match is decided; a banner that goes by itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/run/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"
#include "support/UiElement.h"
#include "support/UiScene.h"
#include "ui/DamageTrail.h"
#include "ui/HiddenWhen.h"
#include "ui/SpeakerLife.h"
#include "ui/TapHint.h"
#include "ui/TimedShow.h"

namespace {

// Steps small interface behaviours through time and checks the active flags, positions, scales and
// fill amounts they leave behind. Each test builds its own scene inside Open, where the builder
// fills pointers held by the test, so these are usable once Open has returned. The test then
// changes an input such as the text, the fill or a flag, runs Frames and reads the outcome. Frame
// counts take 60 frames as one second.
struct Liveliness : kg::test::UiScene {
  kg::GameObject* Element(kg::Scene& s, const char* name, kg::GameObject* parent = nullptr) {
    return kg::test::Element(s, name, parent ? parent : canvas, {0, 0}, {100, 100});
  }
};

TEST_F(Liveliness, ASpeechBoxIsUpOnlyWithWordsAndItsSpeakerMovesWhileTheyType) {
  SpeakerLife* life = nullptr;
  kg::Text* text = nullptr;
  Open([&](kg::Scene& s) {
    kg::GameObject* speaker = Element(s, "Speaker");
    kg::GameObject* box = Element(s, "Box", speaker);
    text = Element(s, "Text", box)->AddComponent<kg::Text>();
    // The component sits on the speaker, the parent of the box, so hiding the box does not switch
    // off the object that has to show it again.
    life = speaker->AddComponent<SpeakerLife>();
    life->picture = Element(s, "Picture", speaker);
    life->box = box;
    life->text = text;
  });
  EXPECT_FALSE(life->box->activeSelf()) << "no empty box";
  std::string line = "Welcome!";
  // The bounds start crossed, so a first sample between -10 and 10 replaces both and the spread
  // comes from the samples alone.
  float lowest = 10, highest = -10;
  for (size_t i = 1; i <= line.size(); ++i) {
    // A letter more every three frames, 20 a second; it is the growing text that counts as
    // talking.
    text->text = line.substr(0, i);
    Frames(3);
    EXPECT_TRUE(life->box->activeSelf());
    EXPECT_TRUE(life->talking());
    const float y = life->picture->transform().localPosition().y;
    lowest = std::min(lowest, y);
    highest = std::max(highest, y);
  }
  EXPECT_GT(highest - lowest, 2) << "he moves along with his words";
  Frames(30);
  EXPECT_FALSE(life->talking()) << "the line is out: he only breathes";
  const float a = life->picture->transform().localScale().y;
  // The two samples lie 1.5 seconds apart. A breathing period that fits evenly into that time
  // would bring back the same scale and fail the check.
  Frames(90);
  EXPECT_NE(life->picture->transform().localScale().y, a) << "breathing";
  text->text.clear();
  Frames(1);
  EXPECT_FALSE(life->box->activeSelf());
}

TEST_F(Liveliness, APointingHandTapsTowardsItsTipAndRestsWhenHidden) {
  TapHint* hands[2] = {};
  Open([&](kg::Scene& s) {
    for (int i = 0; i < 2; ++i) {
      kg::GameObject* go = Element(s, i ? "Down" : "Up");
      go->transform().SetLocalPosition({10, 20, 0});
      hands[i] = go->AddComponent<TapHint>();
      hands[i]->direction = i ? -1.0f : 1.0f;
    }
  });
  for (TapHint* hand : hands) {
    SCOPED_TRACE(hand->direction);
    float furthest = 0, back = 0;
    for (int i = 0; i < 60; ++i) {
      Frames(1);
      // The sign makes travel towards the tip positive for both hands: for the one pointing down,
      // y 8 gives (8 - 20) * -1 = 12.
      const float along = (hand->transform()->localPosition().y - 20) * hand->direction;
      furthest = std::max(furthest, along);
      back = std::min(back, along);
    }
    EXPECT_NEAR(furthest, hand->depth, 2) << "towards its tip";
    EXPECT_GE(back, 0) << "never away from it";
    // No frame runs between hiding and the check, so the rest position has to be restored by the
    // deactivation itself.
    hand->gameObject()->SetActive(false);
    EXPECT_FLOAT_EQ(hand->transform()->localPosition().y, 20);
  }
}

TEST_F(Liveliness, AHealthTrailHoldsThenRunsDownAfterTheBarAndRisesWithIt) {
  kg::Image* fill = nullptr;
  kg::Image* trail = nullptr;
  Open([&](kg::Scene& s) {
    trail = Element(s, "Trail")->AddComponent<kg::Image>();
    fill = Element(s, "Fill")->AddComponent<kg::Image>();
    auto* t = trail->gameObject()->AddComponent<DamageTrail>();
    t->trail = trail;
    t->follow = fill;
  });
  fill->fillAmount = 0.6f;
  Frames(1);
  EXPECT_FLOAT_EQ(trail->fillAmount, 1) << "it holds the old amount a moment";
  // Six frames beyond the hold catch the trail on its way down, strictly between the old amount
  // and the new one.
  Frames(static_cast<int>(DamageTrail::kHoldSeconds * 60) + 6);
  EXPECT_LT(trail->fillAmount, 1);
  EXPECT_GT(trail->fillAmount, 0.6f);
  Frames(60);
  EXPECT_FLOAT_EQ(trail->fillAmount, 0.6f);
  fill->fillAmount = 0.9f;
  // A gain has no hold: one frame brings the trail up to the bar.
  Frames(1);
  EXPECT_FLOAT_EQ(trail->fillAmount, 0.9f);
}

TEST_F(Liveliness, GaugesStayHiddenOnceDecidedAndABannerGoesByItself) {
  bool decided = false;
  kg::GameObject* gauge = nullptr;
  kg::GameObject* note = nullptr;
  kg::GameObject* banner = nullptr;
  Open([&](kg::Scene& s) {
    gauge = Element(s, "Gauge");
    note = Element(s, "Note");
    // It lives on an object of its own, so it keeps running while the gauge it hides is inactive.
    auto* hide = s.CreateObject("Hide")->AddComponent<HiddenWhen>();
    hide->targets = {gauge};
    hide->standIns = {note};
    // The flag is captured by reference, so setting it later in the test reaches the component
    // without another call.
    hide->when = [&] { return decided; };
    banner = Element(s, "Banner");
    banner->AddComponent<TimedShow>()->seconds = 0.5f;
    banner->SetActive(false);
  });
  Frames(2);
  EXPECT_TRUE(gauge->activeSelf());
  EXPECT_FALSE(note->activeSelf()) << "a stand-in shows only while it stands in";
  decided = true;
  Frames(1);
  EXPECT_FALSE(gauge->activeSelf());
  EXPECT_TRUE(note->activeSelf());
  gauge->SetActive(true);  // shown again by the game this frame
  // The hiding is applied again while the condition holds, not just at the moment it turns true;
  // otherwise the gauge would stay up here.
  Frames(1);
  EXPECT_FALSE(gauge->activeSelf());

  banner->SetActive(true);
  // 25 frames are about 0.42 s and 35 are about 0.58 s, one on either side of the 0.5 s set above,
  // counted from the activation.
  Frames(25);
  EXPECT_TRUE(banner->activeSelf());
  Frames(10);
  EXPECT_FALSE(banner->activeSelf());
}

}  // namespace
