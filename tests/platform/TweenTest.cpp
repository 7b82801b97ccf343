// [Tween] the tween facility on the real engine: timing, handles, kinds, paths, text reveal.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/base/Random.h"
#include "platform/motion/Ease.h"
#include "platform/motion/Tween.h"
#include "platform/motion/TweenManager.h"
#include "platform/motion/TweenText.h"
#include "platform/run/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Widgets.h"

namespace {

constexpr double kFrame = 1.0 / 60;

struct TweenTest : ::testing::Test {
  kg::Runtime runtime;
  kg::Engine& engine = runtime.engine();
  kg::TweenManager& tweens = runtime.tweens();
  kg::GameObject* a = nullptr;
  kg::GameObject* b = nullptr;
  kg::GameObject* child = nullptr;

  void SetUp() override {
    kg::Random::Seed(7);
    engine.RegisterScene(0, "Test", [this](kg::Scene& s) {
      a = s.CreateObject("A");
      b = s.CreateObject("B");
      b->transform().SetLocalPosition({100, 0, 0});
      child = s.CreateObject("Child", b);
    });
    engine.LoadSceneNow(0);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) runtime.Frame(kFrame);
  }
  void Seconds(double s) { Frames(static_cast<int>(std::lround(s / kFrame))); }
  kg::Vector3 Pos(kg::GameObject* o) const { return o->transform().localPosition(); }
};

void ExpectNear(kg::Vector3 v, kg::Vector3 w, float tol = 1e-4f) {
  EXPECT_NEAR(v.x, w.x, tol);
  EXPECT_NEAR(v.y, w.y, tol);
  EXPECT_NEAR(v.z, w.z, tol);
}

// --- Easing ---------------------------------------------------------------------------------

TEST(Ease, EveryCurveStartsAtExactlyZeroAndEndsAtExactlyOneAndIsNamed) {
  for (int i = 0; i < kg::kEaseCount; ++i) {
    const auto e = static_cast<kg::Ease>(i);
    const std::string_view name = kg::EaseName(e);
    SCOPED_TRACE(std::string(name));
    EXPECT_EQ(kg::Evaluate(e, 0), 0.0f);
    EXPECT_EQ(kg::Evaluate(e, 1), 1.0f);
    EXPECT_EQ(kg::Evaluate(e, -3), 0.0f);
    EXPECT_EQ(kg::Evaluate(e, 7), 1.0f);
    // Just inside the ends the curve is close to them: no jump at either end.
    EXPECT_NEAR(kg::Evaluate(e, 1e-6f), 0.0f, 0.01f);
    EXPECT_NEAR(kg::Evaluate(e, 1 - 1e-6f), 1.0f, 0.01f);
    ASSERT_NE(name, "?");
    EXPECT_EQ(kg::EaseFromName(name), e);
  }
  EXPECT_FALSE(kg::EaseFromName("outquad").has_value());
  EXPECT_EQ(kg::kDefaultEase, kg::Ease::OutQuad);
}

TEST(Ease, CurvesHaveTheirStandardShape) {
  struct Case {
    kg::Ease ease;
    float t, expected;
  };
  const Case cases[] = {
      {kg::Ease::Linear, 0.3f, 0.3f},
      {kg::Ease::InQuad, 0.5f, 0.25f},
      {kg::Ease::OutQuad, 0.5f, 0.75f},
      {kg::Ease::InOutQuad, 0.25f, 0.125f},
      {kg::Ease::InOutQuad, 0.75f, 0.875f},
      {kg::Ease::InCubic, 0.5f, 0.125f},
      {kg::Ease::OutCubic, 0.5f, 0.875f},
      {kg::Ease::InOutCubic, 0.25f, 0.0625f},
      {kg::Ease::InExpo, 0.5f, 0.03125f},
      {kg::Ease::OutExpo, 0.5f, 0.96875f},
      {kg::Ease::InOutExpo, 0.5f, 0.5f},
      {kg::Ease::InSine, 0.5f, 1 - std::sqrt(0.5f)},
      {kg::Ease::OutSine, 0.5f, std::sqrt(0.5f)},
      {kg::Ease::InOutSine, 0.5f, 0.5f},
      {kg::Ease::OutBounce, 1 / 2.75f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(kg::EaseName(c.ease)) + " at " + std::to_string(c.t));
    EXPECT_NEAR(kg::Evaluate(c.ease, c.t), c.expected, 1e-5f);
  }
  float peak = 0;
  for (float t = 0; t <= 1; t += 0.01f) peak = std::max(peak, kg::Evaluate(kg::Ease::OutBack, t));
  EXPECT_GT(peak, 1.05f);  // the back curve overshoots the end value
}

// --- Timing and completion ------------------------------------------------------------------

TEST_F(TweenTest, MoveFollowsItsEaseLandsExactlyAndCompletesOnceInTheFrameItEnds) {
  int completions = 0;
  kg::Vector3 seenAtCompletion;
  int64_t completionFrame = 0;
  const int id = kg::Tween::LocalMove(a, {10, 20, 0}, 1.0f)
                     .SetEase(kg::Ease::Linear)
                     .OnComplete([&] {
                       ++completions;
                       seenAtCompletion = Pos(a);
                       completionFrame = kg::Time::frameCount();
                     })
                     .Id();
  EXPECT_GT(id, 0);
  Frames(30);
  ExpectNear(Pos(a), {5, 10, 0}, 1e-3f);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(tweens.StateOf(id), kg::TweenState::Playing);
  Frames(30);
  EXPECT_EQ(Pos(a), (kg::Vector3{10, 20, 0}));
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(seenAtCompletion, (kg::Vector3{10, 20, 0}));  // the end value is applied first
  EXPECT_EQ(completionFrame, 60);
  EXPECT_FALSE(tweens.IsActive(id));
  Frames(30);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, KillStopsWhereItIsAndNeverCompletes) {
  int completions = 0;
  const int id = kg::Tween::LocalMove(a, {10, 0, 0}, 1.0f)
                     .SetEase(kg::Ease::Linear)
                     .OnComplete([&] { ++completions; })
                     .Id();
  Frames(15);
  const kg::Vector3 at = Pos(a);
  tweens.Kill(id);
  EXPECT_FALSE(tweens.IsActive(id));
  Seconds(2);
  EXPECT_EQ(Pos(a), at);
  EXPECT_EQ(completions, 0);
  // Killing again, killing nothing and killing a finished tween are all harmless, and a stale
  // handle never reaches a newer tween.
  tweens.Kill(id);
  tweens.Kill(0);
  tweens.Kill(-5);
  tweens.Kill(id + 1000);
  const int done = kg::Tween::LocalMoveX(b, 1, 0).Id();
  Frames(1);
  const int later = kg::Tween::LocalMoveY(b, 50, 1).Id();
  EXPECT_GT(later, done);
  tweens.Kill(done);
  EXPECT_TRUE(tweens.IsActive(later));
}

TEST_F(TweenTest, RealTimeTweensMoveAtTimeScaleZeroWhileScaledOnesWait) {
  kg::Time::SetTimeScale(0);
  kg::Tween::LocalMove(a, {10, 0, 0}, 0.5f).SetRealTime(true);
  kg::Tween::LocalMove(b, {0, 10, 0}, 0.5f);
  Seconds(1);
  EXPECT_EQ(Pos(a), (kg::Vector3{10, 0, 0}));
  EXPECT_EQ(Pos(b), (kg::Vector3{100, 0, 0}));
  kg::Time::SetTimeScale(0.5f);
  Seconds(0.5);
  EXPECT_GT(Pos(b).y, 0);
  EXPECT_LT(Pos(b).y, 10);  // half speed: only half way after 0.5 real seconds
  Seconds(0.6);
  EXPECT_EQ(Pos(b), (kg::Vector3{0, 10, 0}));
  kg::Time::SetTimeScale(1);
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsTakenWhenItStartsMoving) {
  kg::Tween::LocalMoveX(a, 10, 0.5f).SetEase(kg::Ease::Linear).SetDelay(0.5f);
  Frames(10);
  EXPECT_EQ(Pos(a).x, 0);
  a->transform().SetLocalPosition({6, 0, 0});  // moved by someone else during the delay
  Frames(20);                                  // delay over, the tween now starts from 6
  Frames(15);
  EXPECT_NEAR(Pos(a).x, 8, 1e-3f);
  Frames(15);
  EXPECT_EQ(Pos(a).x, 10);
}

TEST_F(TweenTest, ZeroDurationLandsInTheNextTweenStepAndCompletesOnce) {
  int completions = 0;
  kg::Tween::Scale(a, {2, 2, 2}, 0).OnComplete([&] { ++completions; });
  EXPECT_EQ(a->transform().localScale(), kg::Vector3::one());  // not at once
  Frames(1);
  EXPECT_EQ(a->transform().localScale(), (kg::Vector3{2, 2, 2}));
  EXPECT_EQ(completions, 1);
  // Also at time scale 0: nothing is left to wait for.
  kg::Time::SetTimeScale(0);
  kg::Tween::Scale(a, {3, 3, 3}, 0);
  Frames(1);
  EXPECT_EQ(a->transform().localScale(), (kg::Vector3{3, 3, 3}));
  kg::Time::SetTimeScale(1);
  Frames(3);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, DestroyingTheTargetKillsItsTweensWithoutCompletion) {
  int completions = 0;
  const int onA = kg::Tween::LocalMove(a, {5, 5, 5}, 1).OnComplete([&] { ++completions; }).Id();
  const int onChild = kg::Tween::Scale(child, {2, 2, 2}, 1).OnComplete([&] { ++completions; }).Id();
  auto* image = a->AddComponent<kg::Image>();
  const int fade = kg::Tween::GraphicColor(image, kg::Color::clear(), 1).Id();
  const int other = kg::Tween::LocalMoveY(b, 3, 0.2f).OnComplete([&] { completions += 100; }).Id();
  Frames(5);
  engine.Destroy(a);
  engine.Destroy(b->transform().gameObject()->GetChild(0));  // the child of B, not B
  Frames(1);
  EXPECT_FALSE(tweens.IsActive(onA));
  EXPECT_FALSE(tweens.IsActive(onChild));
  EXPECT_FALSE(tweens.IsActive(fade));
  EXPECT_TRUE(tweens.IsActive(other));
  Seconds(1);
  EXPECT_EQ(completions, 100);
  EXPECT_EQ(Pos(b).y, 3);
}

TEST_F(TweenTest, RemovingTheWidgetAloneKillsItsTween) {
  auto* image = a->AddComponent<kg::Image>();
  auto* text = a->AddComponent<kg::Text>();
  int completions = 0;
  const int fill = kg::Tween::FillAmount(image, 0, 1).OnComplete([&] { ++completions; }).Id();
  const int colour = kg::Tween::GraphicColor(text, kg::Color::black(), 1).Id();
  Frames(2);
  engine.Destroy(image);  // freed at the end of this frame; the tween must not touch it again
  Seconds(1.5);
  EXPECT_FALSE(tweens.IsActive(fill));
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(text->color, kg::Color::black());
  EXPECT_FALSE(tweens.IsActive(colour));
}

TEST_F(TweenTest, TweensMadeByACompletionMoveFromTheNextFrameAndChainForever) {
  // The bob pattern: each leg's completion starts the next leg.
  int legs = 0;
  std::function<void()> leg = [&] {
    ++legs;
    const float y = legs % 2 ? 40.0f : 0.0f;
    kg::Tween::LocalMoveY(a, y, 0.5f).SetEase(kg::Ease::Linear).OnComplete(leg);
  };
  kg::Tween::LocalMoveY(a, 0, 0).OnComplete(leg);
  Frames(1);
  EXPECT_EQ(legs, 1);
  EXPECT_EQ(Pos(a).y, 0);  // the new leg has not moved in the frame it was made
  Frames(1);
  EXPECT_GT(Pos(a).y, 0);
  Seconds(2);
  EXPECT_EQ(legs, 5);
  EXPECT_EQ(tweens.runningCount(), 1u);
}

TEST_F(TweenTest, ValueTweenReportsEveryStepAndSurvivesCallbacksThatReshapeTheManager) {
  std::vector<float> seen;
  kg::Tween::Value(2, 4, 0.1f, [&](float v) { seen.push_back(v); }).SetEase(kg::Ease::Linear);
  Seconds(0.2);
  ASSERT_EQ(seen.size(), 6u);
  EXPECT_NEAR(seen[2], 2 + 2 * 0.5f, 1e-3f);
  EXPECT_EQ(seen.back(), 4.0f);

  // A callback whose captures are read after it made many tweens (the manager's storage must
  // not move under it), and one that kills its own tween mid-flight.
  const std::string tag(64, 'x');
  int made = 0;
  kg::Tween::Value(0, 1, 0.1f, [&, tag](float) {
    for (int i = 0; i < 200; ++i) kg::Tween::Value(0, 1, 5, nullptr);
    made += static_cast<int>(tag.size()) / 64;
  });
  int selfKillCalls = 0;
  int selfKillCompletions = 0;
  int self = 0;
  self = kg::Tween::Value(0, 1, 1, [&](float) {
           ++selfKillCalls;
           kg::Tween::Kill(self);
         }).OnComplete([&] {
             ++selfKillCompletions;
           }).Id();
  Seconds(0.5);
  EXPECT_EQ(made, 6);
  EXPECT_EQ(selfKillCalls, 1);
  EXPECT_EQ(selfKillCompletions, 0);
  EXPECT_EQ(tweens.runningCount(), 1200u);
}

TEST_F(TweenTest, ValueTweenTiedToAnObjectDiesWithIt) {
  int calls = 0;
  kg::Tween::Value(0, 1, 1, [&](float) { ++calls; }).SetTarget(a);
  Frames(2);
  engine.Destroy(a);
  Frames(1);
  const int before = calls;
  Seconds(1);
  EXPECT_EQ(calls, before);
}

// --- Kinds ----------------------------------------------------------------------------------

TEST_F(TweenTest, WidgetTweensReachTheirEndValues) {
  auto* image = a->AddComponent<kg::Image>();
  auto* text = b->AddComponent<kg::Text>();
  auto* outline = b->AddComponent<kg::Outline>();
  image->fillAmount = 0.2f;
  kg::Tween::GraphicColor(image, {1, 1, 1, 0}, 0.5f).SetEase(kg::Ease::Linear);
  kg::Tween::GraphicColor(text, {0, 0, 0, 0}, 0.5f);
  kg::Tween::OutlineColor(outline, {0, 0, 0, 0}, 0.5f);
  kg::Tween::FillAmount(image, 0.8f, 0.5f).SetEase(kg::Ease::Linear);
  Seconds(0.25);
  EXPECT_NEAR(image->color.a, 0.5f, 1e-3f);
  EXPECT_NEAR(image->fillAmount, 0.5f, 1e-3f);
  Seconds(0.25);
  EXPECT_EQ(image->color, (kg::Color{1, 1, 1, 0}));
  EXPECT_EQ(text->color, (kg::Color{0, 0, 0, 0}));
  EXPECT_EQ(outline->effectColor, (kg::Color{0, 0, 0, 0}));
  EXPECT_EQ(image->fillAmount, 0.8f);
}

TEST_F(TweenTest, RotationInterpolatesEachEulerAngleAsWritten) {
  kg::Tween::LocalRotate(a, {0, 270, -90}, 1).SetEase(kg::Ease::Linear);
  Seconds(0.5);
  ExpectNear(a->transform().localEulerAngles(), {0, 135, -45}, 1e-2f);  // the long way round
  Seconds(0.5);
  EXPECT_EQ(a->transform().localEulerAngles(), (kg::Vector3{0, 270, -90}));
}

TEST_F(TweenTest, WorldMovesAndSingleAxesLeaveTheRestAlone) {
  // Child sits under B at (100, 0, 0): world x 150 is local x 50.
  kg::Tween::MoveX(child, 150, 0.5f);
  kg::Tween::LocalMoveY(a, 30, 0.5f);
  Seconds(0.25);
  a->transform().SetLocalPosition({7, Pos(a).y, 9});  // x and z moved by someone else
  Seconds(0.25);
  EXPECT_NEAR(Pos(child).x, 50, 1e-3f);
  EXPECT_EQ(Pos(a), (kg::Vector3{7, 30, 9}));
  kg::Tween::Move(child, {0, 10, 0}, 0.2f);
  kg::Tween::MoveY(b, -4, 0.2f);  // moving the parent while the child is moved in world space
  Seconds(0.3);
  EXPECT_EQ(b->transform().position().y, -4);
  EXPECT_NEAR(child->transform().position().x, 0, 1e-3f);
}

TEST_F(TweenTest, ShakeStaysWithinItsStrengthAndEndsWhereItStarted) {
  b->transform().SetLocalPosition({1, 2, 3});
  auto run = [&] {
    std::vector<kg::Vector3> path;
    kg::Random::Seed(11);
    kg::Tween::ShakePosition(b, 0.5f, 0.08f, 10, 90, true);
    for (int i = 0; i < 35; ++i) {
      Frames(1);
      path.push_back(Pos(b));
    }
    return path;
  };
  const std::vector<kg::Vector3> first = run();
  float largest = 0;
  for (const kg::Vector3& p : first)
    largest = std::max(largest, (p - kg::Vector3{1, 2, 3}).Magnitude());
  EXPECT_GT(largest, 0.02f);
  EXPECT_LE(largest, 0.08f + 1e-5f);
  EXPECT_EQ(first.back(), (kg::Vector3{1, 2, 3}));
  EXPECT_EQ(run(), first);  // the same seed shakes the same way
}

// --- Text reveal ----------------------------------------------------------------------------

// True when `s` is a whole-code-point prefix of `full`: it never ends inside a sequence.
bool EndsOnCodePoint(const std::string& s, const std::string& full) {
  if (full.compare(0, s.size(), s) != 0) return false;
  return s.size() == full.size() || (static_cast<unsigned char>(full[s.size()]) & 0xC0) != 0x80;
}

TEST_F(TweenTest, TextRevealShowsWholeCodePointsFrameByFrameAndEndsOnTheText) {
  const std::string texts[] = {"Tap To Speed Up!", "h\xC3\xA9llo \xE2\x86\x92 \xC3\xBC",
                               "\xF0\x9F\xA5\x8A KO \xF0\x9F\xA5\x8A"};
  auto* text = a->AddComponent<kg::Text>();
  for (const std::string& full : texts) {
    SCOPED_TRACE(full);
    text->text = "old";
    kg::Tween::TextReveal(text, full, 0.5f, false).SetEase(kg::Ease::Linear);
    size_t grown = 0;
    for (int i = 0; i < 31; ++i) {
      Frames(1);
      ASSERT_TRUE(EndsOnCodePoint(text->text, full)) << "frame " << i << ": " << text->text;
      EXPECT_GE(text->text.size(), grown);
      grown = text->text.size();
    }
    EXPECT_EQ(text->text, full);
  }
}

TEST(TweenText, CountsAndCutsByCodePointAndKeepsRichTagsWhole) {
  struct Case {
    std::string text;
    bool rich;
    size_t units;
    size_t cut;
    std::string prefix;
  };
  const Case cases[] = {
      {"abc", false, 3, 2, "ab"},
      {"\xC3\xA9t\xC3\xA9", false, 3, 1, "\xC3\xA9"},
      {"\xF0\x9F\xA5\x8A!", false, 2, 1, "\xF0\x9F\xA5\x8A"},
      // A sequence cut short and a stray continuation byte are units of their own.
      {"a\xE2\x86"
       "b\x80",
       false, 4, 2, "a\xE2\x86"},
      {"<b>Tap</b> To", true, 6, 2, "<b>Ta</b>"},
      {"<color=#ff0000>Hi</color>!", true, 3, 3, "<color=#ff0000>Hi</color>!"},
      {"<b>Tap</b> To", false, 13, 3, "<b>"},
      {"a < b > c", true, 9, 3, "a <"},  // not a tag: no letter right after '<'
      {"x", true, 1, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(kg::CountRevealUnits(c.text, c.rich), c.units);
    EXPECT_EQ(kg::RevealPrefix(c.text, c.cut, c.rich), c.prefix);
  }
}

// --- Paths ----------------------------------------------------------------------------------

TEST_F(TweenTest, PathRunsThroughItsWaypointsAndPlaysPausesRestartsAndCompletes) {
  b->transform().SetLocalPosition({0, 0, 0});
  int completions = 0;
  // Two legs of equal length: half the time is the corner, at even speed.
  const int id = kg::Tween::Path(b, {{10, 0, 0}, {10, 10, 0}}, 1.0f)
                     .SetEase(kg::Ease::Linear)
                     .OnComplete([&] { ++completions; })
                     .Id();
  Seconds(0.5);
  ExpectNear(Pos(b), {10, 0, 0}, 1e-3f);
  tweens.Pause(id);
  EXPECT_EQ(tweens.StateOf(id), kg::TweenState::Paused);
  Seconds(1);
  ExpectNear(Pos(b), {10, 0, 0}, 1e-3f);
  tweens.Play(id);
  Seconds(0.25);
  ExpectNear(Pos(b), {10, 5, 0}, 1e-3f);

  // Restart goes back to the path's own beginning, not to where the object is, and plays even
  // from paused.
  tweens.Pause(id);
  b->transform().SetLocalPosition({-50, -50, 0});
  tweens.Restart(id);
  ExpectNear(Pos(b), {0, 0, 0});
  Seconds(0.25);
  ExpectNear(Pos(b), {5, 0, 0}, 1e-3f);

  tweens.Complete(id);
  EXPECT_EQ(Pos(b), (kg::Vector3{10, 10, 0}));
  EXPECT_EQ(completions, 1);
  // Kept after completing, so the next tick can replay it.
  EXPECT_EQ(tweens.StateOf(id), kg::TweenState::Completed);
  Seconds(0.5);
  EXPECT_EQ(Pos(b), (kg::Vector3{10, 10, 0}));
  tweens.Play(id);  // a completed path stays completed until restarted
  Frames(2);
  EXPECT_EQ(Pos(b), (kg::Vector3{10, 10, 0}));
  tweens.Restart(id);
  Seconds(1);
  EXPECT_EQ(Pos(b), (kg::Vector3{10, 10, 0}));
  EXPECT_EQ(completions, 2);
  tweens.Kill(id);
  EXPECT_EQ(tweens.StateOf(id), kg::TweenState::None);
}

TEST_F(TweenTest, CatmullRomPathPassesThroughItsWaypointsSmoothly) {
  b->transform().SetLocalPosition({0, 0, 0});
  kg::Tween::Path(b, {{1, 1, 0}, {2, 0, 0}}, 1.0f, kg::PathType::CatmullRom)
      .SetEase(kg::Ease::Linear);
  float highest = 0;
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    highest = std::max(highest, Pos(b).y);
    if (i == 29) ExpectNear(Pos(b), {1, 1, 0}, 2e-2f);  // symmetric: the middle point at half
  }
  EXPECT_EQ(Pos(b), (kg::Vector3{2, 0, 0}));
  EXPECT_NEAR(highest, 1, 1e-2f);  // a curve through the point, not a corner cut below it
}

TEST_F(TweenTest, RestartAndPauseWorkOnOrdinaryTweensToo) {
  const int id = kg::Tween::LocalMoveX(a, 10, 1).SetEase(kg::Ease::Linear).SetDelay(0.5f).Id();
  Seconds(0.25);
  tweens.Pause(id);
  EXPECT_EQ(tweens.StateOf(id), kg::TweenState::Paused);
  Seconds(2);
  EXPECT_EQ(Pos(a).x, 0);
  tweens.Play(id);
  EXPECT_EQ(tweens.StateOf(id), kg::TweenState::Waiting);
  Seconds(0.75);  // the rest of the delay, then half the move
  EXPECT_NEAR(Pos(a).x, 5, 1e-3f);
  tweens.Restart(id);
  EXPECT_EQ(Pos(a).x, 0);  // rewound to its captured start at once, then the delay again
  Seconds(0.5);
  EXPECT_NEAR(Pos(a).x, 0, 1e-3f);
  Seconds(1);
  EXPECT_EQ(Pos(a).x, 10);
  EXPECT_FALSE(tweens.IsActive(id));
  tweens.Restart(id);  // finished and gone: nothing to restart
  Frames(1);
  EXPECT_EQ(Pos(a).x, 10);
}

// --- Bad input ------------------------------------------------------------------------------

TEST_F(TweenTest, BadArgumentsFailLoudly) {
  EXPECT_THROW(kg::Tween::LocalMove(a, {}, -1), std::invalid_argument);
  EXPECT_THROW(kg::Tween::LocalMove(a, {}, std::nanf("")), std::invalid_argument);
  EXPECT_THROW(kg::Tween::Scale(nullptr, {}, 1), std::invalid_argument);
  EXPECT_THROW(kg::Tween::FillAmount(nullptr, 1, 1), std::invalid_argument);
  EXPECT_THROW(kg::Tween::Path(a, {}, 1), std::invalid_argument);
  EXPECT_THROW(kg::Tween::LocalMove(a, {}, 1).SetDelay(-2), std::invalid_argument);
  try {
    kg::Tween::LocalMoveY(child, 0, -0.5f);
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("B/Child"), std::string::npos) << e.what();
  }
}

TEST(TweenWithoutManager, FactoriesRefuseAndConveniencesDoNothing) {
  kg::Engine engine;
  EXPECT_THROW(kg::Tween::Value(0, 1, 1, nullptr), std::logic_error);
  kg::Tween::Kill(3);
  EXPECT_FALSE(kg::Tween::IsActive(3));
}

}  // namespace
