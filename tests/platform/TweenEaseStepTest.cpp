// Moves and values between their start and their end: every transform kind and a value follow
// their curve, whichever curve they name, and a paused, delayed or real-time move keeps its own
// timing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/motion/Ease.h"
#include "platform/motion/Tween.h"
#include "platform/motion/TweenManager.h"
#include "platform/run/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace {

constexpr double kFrame = 1.0 / 60;

struct Stage {
  kg::Runtime runtime;
  kg::Engine& engine = runtime.engine();
  kg::TweenManager& tweens = runtime.tweens();
  kg::GameObject* parent = nullptr;
  kg::GameObject* object = nullptr;

  Stage() {
    engine.RegisterScene(0, "Test", [this](kg::Scene& s) {
      parent = s.CreateObject("Parent");
      parent->transform().SetLocalPosition({100, 50, 0});
      parent->transform().SetLocalScale({2, 2, 2});
      object = s.CreateObject("Object", parent);
      object->transform().SetLocalPosition({1, 2, 3});
    });
    engine.LoadSceneNow(0);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) runtime.Frame(kFrame);
  }
};

enum class Kind { LocalMove, LocalMoveX, LocalMoveY, Move, MoveY, Scale, LocalRotate, Value };

struct KindCase {
  Kind kind;
  const char* name;
};

// What the object's value reads for a kind (local position, world position, scale, angles), or
// for a value tween the last value it reported.
kg::Vector3 Read(Kind kind, const kg::Transform& t, float reported) {
  switch (kind) {
    case Kind::Value:
      return {reported, 0, 0};
    case Kind::Move:
    case Kind::MoveY:
      return t.position();
    case Kind::Scale:
      return t.localScale();
    case Kind::LocalRotate:
      return t.localEulerAngles();
    default:
      return t.localPosition();
  }
}

TEST(TweenEaseStep, EveryTransformKindAndValuesFollowEveryCurveBetweenTheirEnds) {
  const KindCase kinds[] = {{Kind::LocalMove, "LocalMove"},
                            {Kind::LocalMoveX, "LocalMoveX"},
                            {Kind::LocalMoveY, "LocalMoveY"},
                            {Kind::Move, "Move"},
                            {Kind::MoveY, "MoveY"},
                            {Kind::Scale, "Scale"},
                            {Kind::LocalRotate, "LocalRotate"},
                            {Kind::Value, "Value"}};
  const kg::Vector3 to{10, -20, 30};
  const float duration = 1.0f;
  for (const KindCase& k : kinds)
    for (int e = 0; e < kg::kEaseCount; ++e) {
      const auto ease = static_cast<kg::Ease>(e);
      SCOPED_TRACE(std::string(k.name) + " " + std::string(kg::EaseName(ease)));
      Stage stage;
      kg::Transform& t = stage.object->transform();
      float reported = 2;  // a value tween's start
      const kg::Vector3 from = Read(k.kind, t, reported);
      kg::TweenHandle h;  // set by every case below
      switch (k.kind) {
        case Kind::LocalMove:
          h = kg::Tween::LocalMove(stage.object, to, duration);
          break;
        case Kind::LocalMoveX:
          h = kg::Tween::LocalMoveX(stage.object, to.x, duration);
          break;
        case Kind::LocalMoveY:
          h = kg::Tween::LocalMoveY(stage.object, to.y, duration);
          break;
        case Kind::Move:
          h = kg::Tween::Move(stage.object, to, duration);
          break;
        case Kind::MoveY:
          h = kg::Tween::MoveY(stage.object, to.y, duration);
          break;
        case Kind::Scale:
          h = kg::Tween::Scale(stage.object, to, duration);
          break;
        case Kind::LocalRotate:
          h = kg::Tween::LocalRotate(stage.object, to, duration);
          break;
        case Kind::Value:
          h = kg::Tween::Value(reported, to.x, duration, [&reported](float v) { reported = v; });
          break;
      }
      h.SetEase(ease);
      // The axes a single-axis move leaves alone stay where they were.
      const kg::Vector3 goal{k.kind == Kind::LocalMoveY || k.kind == Kind::MoveY ? from.x : to.x,
                             k.kind == Kind::LocalMoveX || k.kind == Kind::Value ? from.y : to.y,
                             k.kind == Kind::LocalMoveX || k.kind == Kind::LocalMoveY ||
                                     k.kind == Kind::MoveY || k.kind == Kind::Value
                                 ? from.z
                                 : to.z};
      float elapsed = 0;  // summed in float, frame by frame, as a tween's own clock is
      for (int frames : {1, 15, 30, 59}) {
        while (stage.engine.time().frameCount < frames) {
          stage.Frames(1);
          elapsed += stage.engine.time().deltaTime;
        }
        const float share = kg::Evaluate(ease, elapsed / duration);
        const kg::Vector3 want = from + (goal - from) * share;
        const kg::Vector3 got = Read(k.kind, t, reported);
        EXPECT_NEAR(got.x, want.x, 1e-3f) << "frame " << frames;
        EXPECT_NEAR(got.y, want.y, 1e-3f) << "frame " << frames;
        EXPECT_NEAR(got.z, want.z, 1e-3f) << "frame " << frames;
      }
      stage.Frames(1);
      const kg::Vector3 end = Read(k.kind, t, reported);
      EXPECT_NEAR(end.x, goal.x, 1e-4f);
      EXPECT_NEAR(end.y, goal.y, 1e-4f);
      EXPECT_NEAR(end.z, goal.z, 1e-4f);
      EXPECT_FALSE(stage.tweens.IsActive(h.Id()));
    }
}

// Mid-way, a move is held by a pause and by time scale 0 (unless it runs on real time), and a
// delay set before it started holds it at its start.
TEST(TweenEaseStep, PauseTimeScaleAndDelayHoldAMoveMidWay) {
  Stage stage;
  kg::GameObject* o = stage.object;
  auto x = [o] { return o->transform().localPosition().x; };
  const int id = kg::Tween::LocalMoveX(o, 61, 1.0f).SetEase(kg::Ease::Linear).Id();
  stage.Frames(30);
  const float half = x();
  EXPECT_NEAR(half, 31, 1e-3f);
  stage.tweens.Pause(id);
  stage.Frames(10);
  EXPECT_EQ(x(), half);
  stage.tweens.Play(id);
  stage.Frames(10);
  EXPECT_NEAR(x(), 41, 1e-3f);

  kg::Time::SetTimeScale(0);
  stage.Frames(10);
  EXPECT_NEAR(x(), 41, 1e-3f);
  stage.tweens.SetRealTime(id, true);
  stage.Frames(10);
  EXPECT_NEAR(x(), 51, 1e-3f);
  kg::Time::SetTimeScale(1);
  stage.tweens.Kill(id);

  kg::GameObject* p = stage.parent;
  kg::Tween::LocalMoveY(p, 110, 1.0f).SetEase(kg::Ease::Linear).SetDelay(0.5f);
  stage.Frames(29);
  EXPECT_EQ(p->transform().localPosition().y, 50);
  stage.Frames(31);
  EXPECT_NEAR(p->transform().localPosition().y, 80, 1e-3f);
}

// An out-quad share rounds to exactly 1 a ten-thousandth of its time before the end; from then
// on a move or a value reads its end value exactly, as at the end, not the float sum short of
// it, while the tween still plays until its time is up.
TEST(TweenEaseStep, AShareThatRoundsToOneBeforeTheEndReadsExactlyTheEndValue) {
  const float from = 100, to = 0.1f;
  volatile float one = 1;  // kept from being folded, so the sum is rounded as the step rounds it
  ASSERT_NE(from + (to - from) * one, to) << "the case needs a sum that misses the end";
  for (const bool value : {false, true}) {
    SCOPED_TRACE(value ? "Value" : "LocalMove");
    Stage stage;
    kg::GameObject* o = stage.object;
    o->transform().SetLocalPosition({from, from, from});
    float reported = 0;
    const int id = value
                       ? kg::Tween::Value(from, to, 1, [&reported](float v) { reported = v; }).Id()
                       : kg::Tween::LocalMove(o, {to, to, to}, 1).Id();
    stage.runtime.Frame(0.0001);  // the start, then a step to 0.9999 s of the second
    stage.runtime.Frame(0.9998);
    ASSERT_EQ(kg::Evaluate(kg::Ease::OutQuad, 0.9999f), 1.0f);
    const kg::Vector3 p = o->transform().localPosition();
    if (value) {
      EXPECT_EQ(reported, to);
    } else {
      EXPECT_EQ(p.x, to);
      EXPECT_EQ(p.y, to);
      EXPECT_EQ(p.z, to);
    }
    EXPECT_TRUE(stage.tweens.IsActive(id)) << "still short of its end";
  }
}

}  // namespace
