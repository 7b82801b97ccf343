// [UIAnimations][BehaviorController] pops, bobs, moves and the shared move/scale handle, on the
// real engine and tween facility at 100 frames a second.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "FieldNames.h"
#include "platform/base/Log.h"
#include "platform/motion/TweenManager.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/run/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Widgets.h"
#include "ui/UIAnimations.h"

namespace {

// Runs UIAnimations on a real Runtime at 0.01 s a frame, so that 20 frames are 0.2 s and ends can
// be compared exactly. The fixture loads a canvas with one element, `pop`, and Add puts further
// ones beside it while the scene runs. Much of what is checked is which tween a handle names:
// moves and scales share one handle, rotations have another, and stopping reaches just the tween
// named at that moment. Setting the time scale to 0 tells motion on real time from motion on game
// time.
constexpr double kFrame = 0.01;

// Opens the operations the kit keeps for subclasses, and records collisions.
class Element : public UIAnimations {
  KG_COMPONENT(Element)
 public:
  using BehaviorController::DetectCollision;
  using BehaviorController::MoveToPos;
  using BehaviorController::MoveUpdate;
  using BehaviorController::MoveUpdateToPos;
  using BehaviorController::RotationToAngle;
  using BehaviorController::RotationUpdate;
  using BehaviorController::StopMove;
  std::vector<kg::Component*> hits;
  // The hook that DetectCollision reaches on a hit; recording the collider makes the result of a
  // probe visible to a test.
  void OnCollision(kg::Component* collider) override { hits.push_back(collider); }
};

struct UIAnimationsTest : ::testing::Test {
  kg::Runtime runtime;
  // These references are bound from the runtime, so it has to stay declared above them.
  kg::Engine& engine = runtime.engine();
  kg::TweenManager& tweens = runtime.tweens();
  kg::GameObject* root = nullptr;
  Element* pop = nullptr;

  void SetUp() override {
    engine.RegisterScene(0, "Test", [this](kg::Scene& s) {
      root = s.CreateObject("Canvas");
      pop = s.CreateObject("Pop", root)->AddComponent<Element>();
      // With these two durations the overshoot fills frames 1 to 20 and a pop is over at about
      // frame 30; the frame counts in the tests below rest on that.
      pop->scaleUpBigDur = 0.2f;
      pop->scaleDownToDesiredScaleDur = 0.1f;
    });
    engine.LoadSceneNow(0);
  }

  // Needs the loaded scene. The new element keeps its default durations, so a test that depends on
  // them sets its own.
  Element* Add(const std::string& name) {
    return engine.ActiveScene()->CreateObject(name, root)->AddComponent<Element>();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) runtime.Frame(kFrame);
  }
  static kg::Vector3 ScaleOf(const kg::Component* c) {
    return c->gameObject()->transform().localScale();
  }
  static kg::Vector3 PosOf(const kg::Component* c) {
    return c->gameObject()->transform().localPosition();
  }
};

void ExpectNear(kg::Vector3 v, kg::Vector3 w, float tol = 1e-4f) {
  EXPECT_NEAR(v.x, w.x, tol);
  EXPECT_NEAR(v.y, w.y, tol);
  EXPECT_NEAR(v.z, w.z, tol);
}

// --- Pops -----------------------------------------------------------------------------------

TEST_F(UIAnimationsTest, PopOvershootsByItsOffsetAndSettlesFromScaleUpBigDurOn) {
  struct Case {
    float offset;  // 0: the no-argument form
    kg::Vector3 rest;
  };
  const Case cases[] = {
      {0, {1, 1, 1}}, {0.9f, {1, 1, 1}}, {0.85f, {1, 1, 1}}, {0.9f, {2, 1, 0.5f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE("offset " + std::to_string(c.offset) + " rest x " + std::to_string(c.rest.x));
    // `c` refers into the array, so the pointer difference is its index and gives each case an
    // element with its own name.
    Element* e = Add("Pop" + std::to_string(&c - cases));
    e->scaleUpBigDur = 0.2f;
    e->scaleDownToDesiredScaleDur = 0.1f;
    e->scaleToPos = c.rest;
    e->transform()->SetLocalScale(c.rest);
    c.offset == 0 ? e->scalingToShow() : e->scalingToShow(c.offset);
    // The peak is the resting scale divided by the offset: 1 / 0.75 is about 1.33 for the form
    // without an argument, 1 / 0.9 about 1.11.
    const float peak = 1 / (c.offset == 0 ? 0.75f : c.offset);

    std::vector<float> share;  // the scale as a multiple of the resting scale, frame by frame
    for (int i = 0; i < 40; ++i) {
      Frames(1);
      // Index i holds the state after frame i + 1, so share[19] is frame 20. Dividing by the
      // resting scale lets the case resting at x 2 share the checks.
      share.push_back(ScaleOf(e).x / c.rest.x);
    }
    // Growing for the 0.2 s of the overshoot, up to its peak at 0.2 s (frame 20); the settle
    // starts in the next frame, from the peak.
    for (int i = 1; i < 20; ++i) EXPECT_GT(share[i], share[i - 1]) << "frame " << i + 1;
    // One frame before the peak the scale may be short by 6% of the overshoot: for offset 0.9 that
    // is 0.111 * 0.06, about 0.0067.
    EXPECT_NEAR(share[18], peak, (peak - 1) * 0.06f);
    EXPECT_FLOAT_EQ(share[19], peak);
    EXPECT_LT(share[20], share[19]);
    EXPECT_GT(share[25], 1);
    EXPECT_EQ(ScaleOf(e), c.rest);  // exactly where every pop ends
    ExpectNear(ScaleOf(e), c.rest, 0);
  }
}

TEST_F(UIAnimationsTest, PopWithZeroDurationsEndsAtTheRestingScaleAtOnce) {
  pop->scaleUpBigDur = 0;
  pop->scaleDownToDesiredScaleDur = 0;
  pop->scaleToPos = {1.5f, 1.5f, 1};
  pop->scalingToShow(true, 0.9f);
  EXPECT_EQ(ScaleOf(pop), (kg::Vector3{0, 0, 0}));  // grown from nothing
  Frames(2);
  EXPECT_EQ(ScaleOf(pop), (kg::Vector3{1.5f, 1.5f, 1}));
  // Ten frames more show that nothing left over from the pop moves the scale afterwards.
  Frames(10);
  EXPECT_EQ(ScaleOf(pop), (kg::Vector3{1.5f, 1.5f, 1}));
}

TEST_F(UIAnimationsTest, PopOnAnInactiveElementStaysAtTheOvershoot) {
  pop->gameObject()->SetActive(false);
  pop->scalingToShow(0.9f);
  // Far more than the 0.3 s of a whole pop. The overshoot is a tween and runs on, but the settle
  // needs a routine, which an inactive object cannot run.
  Frames(100);
  EXPECT_EQ(ScaleOf(pop), (kg::Vector3{1, 1, 1}) / 0.9f);
  // It never asked for a routine it could not run.
  for (const std::string& line : kg::Log::Lines())
    EXPECT_EQ(line.find("routine not started"), std::string::npos) << line;
}

TEST_F(UIAnimationsTest, SecondQuickPopRestartsTheOvershootAndTheFirstSettleStillTakesOver) {
  pop->scalingToShow(0.9f);
  Frames(10);
  const float afterFirst = ScaleOf(pop).x;
  pop->scalingToShow(0.9f);  // 0.1 s later: a fresh overshoot from where the first got to
  Frames(5);
  EXPECT_GT(ScaleOf(pop).x, afterFirst);
  Frames(4);
  const float beforeFirstSettle = ScaleOf(pop).x;
  Frames(1);  // 0.2 s: the first pop's settle fires, though the second overshoot still runs
  EXPECT_LT(ScaleOf(pop).x, beforeFirstSettle);
  // Frame 20 was the first step of the settle, so nine more complete its 0.1 s.
  Frames(9);
  EXPECT_EQ(ScaleOf(pop), kg::Vector3::one());
  Frames(50);  // the second settle at 0.3 s has nothing left to do
  EXPECT_EQ(ScaleOf(pop), kg::Vector3::one());
}

TEST_F(UIAnimationsTest, PopRejectsAnOffsetThatIsNotPositive) {
  // The offset is a divisor: zero has no peak at all, and a negative one would turn the element
  // inside out.
  EXPECT_THROW(pop->scalingToShow(0.0f), std::invalid_argument);
  EXPECT_THROW(pop->scalingToShow(true, -1.0f), std::invalid_argument);
}

// --- Repeated popping -----------------------------------------------------------------------

TEST_F(UIAnimationsTest, RepeatedPoppingPopsTwiceEvery235SecondsUntilStopped) {
  pop->RepeatedlyPopping();
  // Takes a time since the start, not a span, and steps the frames still missing. Calls must
  // therefore go forward in time. Rounding keeps a quotient such as 2.05 / 0.01 from losing a
  // frame.
  auto poppedAt = [&](double seconds) {
    Frames(static_cast<int>(std::lround(seconds / kFrame)) -
           static_cast<int>(kg::Time::frameCount()));
    return ScaleOf(pop).x > 1.0001f;
  };
  EXPECT_FALSE(poppedAt(1.95));
  // Pops start at about 2.0 s and 2.35 s, and the next round starts at 4.35 s. With 0.3 s to a
  // pop, the times asked for fall inside or between them.
  EXPECT_TRUE(poppedAt(2.05));
  EXPECT_FALSE(poppedAt(2.33));  // the first pop is over after 0.3 s
  EXPECT_TRUE(poppedAt(2.40));
  EXPECT_FALSE(poppedAt(4.30));
  EXPECT_TRUE(poppedAt(4.40));  // 2.35 s after the first
  pop->StopPopping();
  EXPECT_TRUE(poppedAt(4.45));   // the pop under way completes...
  EXPECT_FALSE(poppedAt(4.70));  // ...at the resting scale
  EXPECT_FALSE(poppedAt(8.00));
  EXPECT_EQ(ScaleOf(pop), kg::Vector3::one());
}

TEST_F(UIAnimationsTest, RepeatedPoppingTwiceKeepsOnlyTheSecondLoopForStopPopping) {
  // The counterpart: a single loop does end with StopPopping, so what is seen on `pop` comes from
  // calling RepeatedlyPopping twice.
  Element* once = Add("Once");
  once->scaleUpBigDur = 0.2f;
  once->scaleDownToDesiredScaleDur = 0.1f;
  once->RepeatedlyPopping();
  once->StopPopping();
  pop->RepeatedlyPopping();
  pop->RepeatedlyPopping();
  pop->StopPopping();
  // 2.05 s is inside the first pop of a loop, so a scale above 1 shows that a loop is alive.
  Frames(205);
  EXPECT_EQ(ScaleOf(once), kg::Vector3::one());
  EXPECT_GT(ScaleOf(pop).x, 1);  // the first loop still runs
}

TEST_F(UIAnimationsTest, DisablingTheObjectEndsRepeatedPopping) {
  pop->RepeatedlyPopping();
  Frames(100);
  pop->gameObject()->SetActive(false);
  pop->gameObject()->SetActive(true);
  Frames(500);
  EXPECT_EQ(ScaleOf(pop), kg::Vector3::one());
}

// --- Bob, moveTo and the floating icon ------------------------------------------------------

TEST_F(UIAnimationsTest, BobGoesUpAndDown40UnitsForeverAlsoAtTimeScaleZero) {
  // Uneven x and z show that the bob changes y alone and starts from where the element is.
  pop->transform()->SetLocalPosition({5, 100, 2});
  kg::Time::SetTimeScale(0);
  pop->MoveArrowDialougeUpAndDown();
  const float expected[] = {140, 100, 140, 100, 140};
  for (float y : expected) {
    // Half a second is one leg, so the samples fall on the turning points, 140 and 100 by turns.
    Frames(50);
    EXPECT_EQ(PosOf(pop), (kg::Vector3{5, y, 2}));
  }
  Frames(25);
  EXPECT_GT(PosOf(pop).y, 100);
  EXPECT_LT(PosOf(pop).y, 140);
}

TEST_F(UIAnimationsTest, MoveToEndsABob) {
  pop->MoveArrowDialougeUpAndDown();
  Frames(25);
  pop->moveTo({300, 0, 0}, 0.2f);
  // Three seconds, well past the 0.2 s move: a bob still running would have pulled the element
  // away from its target.
  Frames(300);
  EXPECT_EQ(PosOf(pop), (kg::Vector3{300, 0, 0}));
}

TEST_F(UIAnimationsTest, AtTimeScaleZeroRealTimeMotionRunsWhilePopsFadeAndDestroyWait) {
  Element* bob = Add("Bob");
  Element* mover = Add("Mover");
  Element* icon = Add("Icon");
  auto* image = icon->gameObject()->AddComponent<kg::Image>();
  icon->transform()->SetLocalPosition({10, 20, 0});
  kg::Time::SetTimeScale(0);
  bob->MoveArrowDialougeUpAndDown();
  mover->moveTo({-50, 0, 0}, 0.3f);
  pop->scalingToShow();
  icon->IdleClickButtonAnim();
  EXPECT_EQ(ScaleOf(icon), (kg::Vector3{1.35f, 1.35f, 1}));  // at once
  // 2.1 s puts the bob 0.1 s into its third rise; at 2.0 s it would be back at 0 and look as if it
  // had never moved.
  Frames(210);
  EXPECT_GT(PosOf(bob).y, 0);
  EXPECT_EQ(PosOf(mover), (kg::Vector3{-50, 0, 0}));
  EXPECT_EQ(PosOf(icon), (kg::Vector3{10, 220, 0}));
  // The pop and the fade have not begun although 2.1 s of real time are gone, because both count
  // game time.
  EXPECT_EQ(ScaleOf(pop), kg::Vector3::one());
  EXPECT_EQ(image->color, kg::Color::white());
  ASSERT_NE(engine.ActiveScene()->Find("Canvas/Icon"), nullptr);

  kg::Time::SetTimeScale(1);
  Frames(10);
  EXPECT_GT(ScaleOf(pop).x, 1);
  EXPECT_GT(image->color.a, 0);
  EXPECT_LT(image->color.a, 1);
  // With the 10 frames before, 0.8 s of game time. The object has to outlive its fade, and `image`
  // must not be read once the object is destroyed.
  Frames(70);
  EXPECT_EQ(image->color, (kg::Color{1, 1, 1, 0}));  // faded over 0.8 s
  ASSERT_NE(engine.ActiveScene()->Find("Canvas/Icon"), nullptr);
  Frames(40);
  EXPECT_EQ(engine.ActiveScene()->Find("Canvas/Icon"), nullptr);  // gone 1.2 s after the call
}

// --- The shared move/scale handle -----------------------------------------------------------

TEST_F(UIAnimationsTest, MovesAndScalesReplaceEachOtherButRotationsStandApart) {
  // A move during a pop stops the pop's overshoot.
  pop->scalingToShow(0.9f);
  Frames(5);
  const kg::Vector3 scaleAtMove = ScaleOf(pop);
  pop->MoveUpdateToPos({50, 0, 0}, 0.1f);
  // 15 frames in all, enough for the 0.1 s move but short of frame 20, when a settle could change
  // the scale and hide whether the overshoot had stopped.
  Frames(10);
  EXPECT_EQ(ScaleOf(pop), scaleAtMove);
  EXPECT_EQ(PosOf(pop), (kg::Vector3{50, 0, 0}));

  // A pop during a move stops the move.
  Element* other = Add("Other");
  other->scaleUpBigDur = 0.2f;
  other->MoveUpdateToPos({100, 0, 0}, 1);
  Frames(30);
  const kg::Vector3 posAtPop = PosOf(other);
  other->scalingToShow();
  // The move had 0.7 s left, so if it were still running these 0.5 s would show it.
  Frames(50);
  EXPECT_EQ(PosOf(other), posAtPop);

  // A rotation neither stops nor is stopped by a pop or a move.
  Element* third = Add("Third");
  third->scaleUpBigDur = 0.3f;
  third->RotationUpdate({0, 0, 90}, 0.5f);
  Frames(10);
  third->scalingToShow();
  third->MoveUpdateToPos({0, 30, 0}, 0.2f);
  // Together with the first 10 frames this exceeds the 0.5 s rotation. Had the pop or the move
  // cancelled it, the angle would have stayed short of 90.
  Frames(50);
  EXPECT_EQ(third->transform()->localEulerAngles(), (kg::Vector3{0, 0, 90}));
  EXPECT_EQ(PosOf(third), (kg::Vector3{0, 30, 0}));
}

TEST_F(UIAnimationsTest, MoveVariantsKeepTheirTimeAndEasing) {
  struct Case {
    const char* name;
    // Wraps the call so that overloads with different third arguments can go through the same
    // loop.
    std::function<void(Element*, std::function<void()>)> start;
    bool movesAtTimeScaleZero;
    // Tells the easings apart at half time: InQuad gives 0.5 * 0.5 = 0.25, OutQuad 0.75 and linear
    // 0.5.
    float shareAtHalfTime;
  };
  const kg::Vector3 to{100, 0, 0};
  const Case cases[] = {
      {"MoveUpdateToPos real time, easeType",
       [&](Element* e, auto cb) { e->MoveUpdateToPos(to, 1, cb); }, true, 0.25f},
      {"MoveUpdateToPos tweenType",
       [&](Element* e, auto cb) { e->MoveUpdateToPos(to, 1, kg::Ease::OutQuad, cb); }, false,
       0.75f},
      {"MoveUpdateToPos fall: linear",
       [&](Element* e, auto cb) { e->MoveUpdateToPos(to, 1, true, cb); }, false, 0.5f},
      {"MoveToPos easeType", [&](Element* e, auto cb) { e->MoveToPos(to, 1, cb); }, false, 0.25f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Element* e = Add(std::string("E") + std::to_string(&c - cases));
    // Differs from the easing passed in and from linear, so a variant that wrongly took the
    // element's own easing would be caught.
    e->easeType = kg::Ease::InQuad;
    int completions = 0;
    kg::Time::SetTimeScale(0);
    c.start(e, [&] { ++completions; });
    Frames(20);
    // Motion on game time must not have moved at all in these 20 frames, while the real-time move
    // is under way.
    EXPECT_EQ(PosOf(e).x > 0, c.movesAtTimeScaleZero);
    kg::Time::SetTimeScale(1);
    // The real-time move has used 20 frames already, so 50 more would not be its half time.
    if (!c.movesAtTimeScaleZero) {
      Frames(50);
      EXPECT_NEAR(PosOf(e).x / 100, c.shareAtHalfTime, 1e-3f);
    }
    Frames(100);
    EXPECT_EQ(PosOf(e), to);
    // Exactly one: the callback must neither be lost nor come again in the frames after the end.
    EXPECT_EQ(completions, 1);
  }
}

TEST_F(UIAnimationsTest, MoveToPosReplacesTheHandleWithoutStoppingTheRunningMove) {
  pop->MoveUpdateToPos({0, 80, 0}, 0.5f);
  pop->MoveToPos({0, 0, 0}, 0.1f, nullptr);  // both write the position; the later one ends first
  pop->StopMove();                           // stops the handle's tween: the MoveToPos one
  // Long enough for the 0.5 s move to finish. Arriving at y 80 shows that neither MoveToPos nor
  // StopMove reached it.
  Frames(100);
  EXPECT_EQ(PosOf(pop), (kg::Vector3{0, 80, 0}));
}

TEST_F(UIAnimationsTest, MoveUpdateMovesInWorldSpace) {
  // With the canvas away from the origin, world and local targets differ: world {0, 0, 0} is local
  // {-1000, -500, 0}.
  root->transform().SetLocalPosition({1000, 500, 0});
  pop->MoveUpdate({0, 0, 0}, 0.2f);
  Frames(30);
  ExpectNear(pop->transform()->position(), {0, 0, 0}, 1e-3f);
  ExpectNear(PosOf(pop), {-1000, -500, 0}, 1e-3f);
}

TEST_F(UIAnimationsTest, RotationsReplaceOrKeepTheRunningRotation) {
  pop->RotationUpdate({0, 0, 90});  // over moveDuration, 0.1 s
  Frames(15);
  EXPECT_EQ(pop->transform()->localEulerAngles(), (kg::Vector3{0, 0, 90}));

  pop->RotationUpdate({90, 0, 0}, 1);
  Frames(10);
  pop->RotationUpdate({0, 0, 0}, 0.1f);  // replaces the long one
  // Runs past the end of the 1 s rotation, which would have turned the element back to 90 if it
  // had survived.
  Frames(150);
  EXPECT_EQ(pop->transform()->localEulerAngles(), (kg::Vector3{0, 0, 0}));

  int completions = 0;
  pop->RotationUpdate({0, 45, 0}, 0.5f);
  pop->RotationToAngle({0, 45, 0}, 0.2f, [&] { ++completions; });  // cancels nothing
  Frames(30);
  EXPECT_EQ(completions, 1);
  // The handle now names RotationToAngle's tween, so this cannot stop the 0.5 s rotation,
  // which outlasts it and has the last word.
  pop->RotationUpdate({0, 0, 0}, 0.1f);
  // The short rotation ends 0.4 s after the pair was started and the first one at 0.5 s, so at 0.6
  // s the angle shows which wrote last.
  Frames(30);
  EXPECT_EQ(pop->transform()->localEulerAngles(), (kg::Vector3{0, 45, 0}));
}

TEST_F(UIAnimationsTest, UpdateValueStepsOverMoveDurationWithAnEmptyContextAndDiesWithTheObject) {
  pop->moveDuration = 0.2f;
  std::vector<float> values;
  bool contextEmpty = true;
  pop->UpdateValue(10, 20, [&](float v, kg::GameObject* context) {
    values.push_back(v);
    // Stays false once a step has brought a context, so the check after the loop covers the whole
    // run.
    contextEmpty = contextEmpty && context == nullptr;
  });
  Frames(30);
  // 0.2 s is 20 frames with one value each. An ASSERT, because the lines below index into the
  // list.
  ASSERT_EQ(values.size(), 20u);
  // The tenth of 20 steps is half way from 10 to 20, so the value runs evenly.
  EXPECT_NEAR(values[9], 15, 1e-3f);
  EXPECT_EQ(values.back(), 20);
  EXPECT_TRUE(contextEmpty);

  values.clear();
  pop->UpdateValue(0, 1, [&](float v, kg::GameObject*) { values.push_back(v); });
  Frames(2);
  engine.Destroy(pop->gameObject());
  Frames(30);
  EXPECT_EQ(values.size(), 3u);  // the frame of the destroy still steps; none after
}

TEST_F(UIAnimationsTest, ScaleUpdateWithoutDurationUsesMoveDuration) {
  pop->moveDuration = 0.3f;
  pop->ScaleUpdate({2, 2, 2});
  // 0.3 s is 30 frames: one short of it the scale must still be growing, and the next frame has to
  // finish it.
  Frames(29);
  EXPECT_LT(ScaleOf(pop).x, 2);
  Frames(1);
  EXPECT_EQ(ScaleOf(pop), (kg::Vector3{2, 2, 2}));
}

TEST_F(UIAnimationsTest, DetectCollisionProbesAtTheWorldPositionAndReportsTheHit) {
  root->transform().SetLocalPosition({600, 1000, 0});
  auto* box = engine.ActiveScene()->CreateObject("Box")->AddComponent<kg::BoxCollider2D>(
      kg::Vector2{0, 0}, kg::Vector2{40, 40});
  // The probe belongs at world {600, 1000}, and the box's middle is 10 units to the right and 10
  // below. Probing at the local position {0, 0} would miss it.
  box->transform()->SetLocalPosition({610, 990, 0});
  pop->DetectCollision();
  ASSERT_EQ(pop->hits.size(), 1u);
  EXPECT_EQ(pop->hits[0], box);
  // Now 200 units to the side and clear of the box, so the count has to stay at one.
  pop->transform()->SetLocalPosition({200, 0, 0});
  pop->DetectCollision();
  EXPECT_EQ(pop->hits.size(), 1u);
}

TEST_F(UIAnimationsTest, ACopyMadeDuringAPopLeavesTheOriginalsTweensAlone) {
  pop->scaleToPos = {1, 1, 1};
  pop->scalingToShow(0.9f);
  Frames(5);
  // Copied while the overshoot runs. A copy that took over the original's tween handle would
  // cancel that tween with its first ScaleUpdate.
  kg::GameObject* copyGo = engine.Instantiate(*pop->gameObject(), root);
  auto* copy = copyGo->GetComponent<Element>();
  copy->ScaleUpdate({3, 3, 3}, 0.05f);  // must not kill the original's overshoot
  Frames(10);
  EXPECT_EQ(ScaleOf(copy), (kg::Vector3{3, 3, 3}));
  // Frame 15 of the original's pop, still growing towards about 1.11.
  EXPECT_GT(ScaleOf(pop).x, 1.05f);
  Frames(30);
  EXPECT_EQ(ScaleOf(pop), kg::Vector3::one());
}

TEST_F(UIAnimationsTest, RemovingTheComponentEndsTheBobItWouldCallBack) {
  pop->MoveArrowDialougeUpAndDown();
  Frames(20);
  // Destroys the component alone; its object stays under the canvas and is reached through `root`
  // from here on, as `pop` no longer points to anything valid.
  engine.Destroy(pop);
  Frames(200);  // under AddressSanitizer a callback into the freed component would be caught
  const kg::Vector3 at = root->GetChild(0)->transform().localPosition();
  // Where the bob stopped does not matter, just that the position no longer changes.
  Frames(50);
  EXPECT_EQ(root->GetChild(0)->transform().localPosition(), at);
}

TEST_F(UIAnimationsTest, ListsItsFieldsByTheirNames) {
  // The comparison includes the order, so adding, renaming or moving a listed field means changing
  // this list too.
  EXPECT_EQ(
      kgtest::NamesOf(*pop),
      (std::vector<std::string>{"animator", "invulnerable", "moveDuration", "id", "idrotation",
                                "easeType", "scaleUpBigDur", "scaleDownToDesiredScaleDur",
                                "goingDown", "scaleToPos", "popping"}));
}

}  // namespace
