// [PressFeedback] a finger on a control, through the event system as a player's: the control
// held sinks and darkens, springs back past its rest after the release and settles, a control
// that is switched off shakes and never sinks, and a press on nothing moves nothing.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/input/Input.h"
#include "platform/run/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"
#include "support/UiElement.h"
#include "ui/PressFeedback.h"

namespace {

// Presses and releases the pointer through kg::Input and reads how PressFeedback poses the
// controls in the frames that follow. SetUp builds an enabled button with a label on it, a locked
// button below and a PressFeedback object that is handed neither of them, so it has to find the
// pressed control by itself. Press and Release both run a frame after changing the input, so a
// pose read next already reflects it.
constexpr double kFrame = 1.0 / 60;

struct PressFeedbackTest : ::testing::Test {
  kg::Runtime runtime;
  // Bound from the runtime, which therefore has to be declared, and so constructed, before it.
  kg::Engine& engine = runtime.engine();
  kg::GameObject* buy = nullptr;
  kg::GameObject* label = nullptr;
  kg::GameObject* locked = nullptr;
  PressFeedback* presses = nullptr;
  int clicks = 0;

  void SetUp() override {
    engine.RegisterScene(0, "Ui", [this](kg::Scene& s) {
      auto* canvas = s.CreateObject("Canvas");
      // Half of 1242 by 2208, so a control's offset adds to this point: Buy is pressed at {621,
      // 1104} and Locked, 400 lower, at {621, 704}.
      canvas->transform().SetLocalPosition({621, 1104, 0});
      canvas->AddComponent<kg::RectTransform>(kg::Vector2{1242, 2208});
      canvas->AddComponent<kg::Canvas>();
      buy = kg::test::Element(s, "Buy", canvas, {0, 0}, {400, 120});
      buy->AddComponent<kg::Image>();
      buy->AddComponent<kg::Button>()->onClick.Add("Test.Buy", [this] { ++clicks; });
      // As large as the button it lies on, so a press in the middle meets the label and has to be
      // traced to its parent.
      label = kg::test::Element(s, "Text", buy, {0, 0}, {400, 120});
      label->AddComponent<kg::Text>()->text = "BUY";
      locked = kg::test::Element(s, "Locked", canvas, {0, -400}, {400, 120});
      locked->AddComponent<kg::Image>();
      locked->AddComponent<kg::Button>()->interactable = false;
      presses = s.CreateObject("PressFeedback")->AddComponent<PressFeedback>();
    });
    engine.LoadSceneNow(0);
    Frames(1);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) runtime.Frame(kFrame);
  }
  void Press(kg::Vector2 at) {
    // The position comes first so that the press lands there and not where the pointer was last.
    kg::Input::SetPointer(at);
    kg::Input::PressPointer();
    Frames(1);
  }
  void Release() {
    kg::Input::ReleasePointer();
    Frames(1);
  }
};

TEST_F(PressFeedbackTest, AHeldControlSinksAndDarkensWithWhatIsOnIt) {
  Press({621, 1104});
  EXPECT_EQ(presses->held(), buy) << "the press on its label belongs to the control";
  const PressPose held = presses->PoseOf(buy);
  // Exact after the single frame Press runs, so the control is fully down in the frame of the
  // press.
  EXPECT_FLOAT_EQ(held.scale, PressFeedback::kHeldScale);
  EXPECT_FLOAT_EQ(held.darken, PressFeedback::kHeldDarken);
  // Guards the constant itself: the comparison above would still pass if the darkening were tuned
  // down to nothing.
  EXPECT_GT(held.darken, 0.1f);
  EXPECT_TRUE(presses->PoseOf(locked).AtRest());
  Frames(30);  // held for half a second: it stays down
  EXPECT_FLOAT_EQ(presses->PoseOf(buy).scale, PressFeedback::kHeldScale);
  EXPECT_EQ(clicks, 0);
}

TEST_F(PressFeedbackTest, OnReleaseItSpringsPastItsRestAndSettles) {
  Press({621, 1104});
  Release();
  EXPECT_EQ(clicks, 1);
  float largest = 0;
  for (int i = 0; i < 15; ++i) {
    // Read before the next step, so the pose left by the frame of the release is counted too.
    largest = std::max(largest, presses->PoseOf(buy).scale);
    Frames(1);
  }
  EXPECT_GT(largest, 1.0f) << "the spring carries it a little past its rest";
  Frames(10);
  // 25 frames, about 0.42 s, after the frame of the release the spring has to be completely over.
  EXPECT_TRUE(presses->PoseOf(buy).AtRest());
  EXPECT_FALSE(presses->Busy());
}

TEST_F(PressFeedbackTest, ARefusedControlShakesInsteadOfSinking) {
  Press({621, 704});
  EXPECT_EQ(presses->held(), nullptr);
  float widest = 0;
  for (int i = 0; i < 12; ++i) {
    const PressPose p = presses->PoseOf(locked);
    EXPECT_FLOAT_EQ(p.scale, 1);
    // The shake goes to either side, so its width is taken without the sign.
    widest = std::max(widest, std::fabs(p.offsetX));
    Frames(1);
  }
  EXPECT_GT(widest, 4.0f);
  Release();
  Frames(20);
  EXPECT_TRUE(presses->PoseOf(locked).AtRest());
}

TEST_F(PressFeedbackTest, APressOnNothingMovesNothing) {
  // Buy covers x 421 to 821 and y 1044 to 1164, and Locked the same x with y 644 to 764, so this
  // point misses both.
  Press({100, 1900});
  EXPECT_FALSE(presses->Busy());
  Release();
  EXPECT_FALSE(presses->Busy());
}

}  // namespace
