// Timed routines: when they resume under each kind of wait, and how they end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/run/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace {

class Waiter : public kg::Component {
  KG_COMPONENT(Waiter)
 public:
  std::vector<double> resumedAt;  // unscaled time at each resume
  kg::Routine Scaled(double s) {
    co_await kg::seconds(s);
    resumedAt.push_back(kg::Time::unscaledTime());
  }
  kg::Routine Realtime(double s) {
    co_await kg::realtimeSeconds(s);
    resumedAt.push_back(kg::Time::unscaledTime());
  }
  kg::Routine Frames(int n) {
    for (int i = 0; i < n; ++i) {
      co_await kg::nextFrame();
      resumedAt.push_back(kg::Time::unscaledTime());
    }
  }
  kg::Routine Forever() {
    for (;;) {
      co_await kg::seconds(0.1);
      resumedAt.push_back(kg::Time::unscaledTime());
    }
  }
  int updates = 0;
  int64_t updateFrameWhenResumed = -1;
  void Update() override { ++updates; }
  kg::Routine AfterUpdate() {
    co_await kg::nextFrame();
    updateFrameWhenResumed = updates;
  }
};

struct RoutineTest : ::testing::Test {
  kg::Runtime runtime;
  kg::Engine& engine = runtime.engine();
  Waiter* w = nullptr;
  kg::GameObject* go = nullptr;
  static constexpr double kStep = 1.0 / 60;
  void SetUp() override {
    engine.RegisterScene(0, "T", [&](kg::Scene& s) {
      go = s.CreateObject("W");
      w = go->AddComponent<Waiter>();
    });
    engine.LoadSceneNow(0);
  }
  void Run(double seconds) {
    const int frames = static_cast<int>(seconds / kStep + 0.5);
    for (int i = 0; i < frames; ++i) runtime.Frame(kStep);
  }
};

TEST_F(RoutineTest, ScaledAndRealtimeWaitsUnderTimeScales) {
  struct Case {
    float timeScale;
    bool realtime;
    double wait;
    double expectResume;  // unscaled seconds; < 0: never within 5 s
  };
  const Case cases[] = {
      {1.0f, false, 2.5, 2.5}, {0.1f, false, 0.2, 2.0}, {0.0f, false, 0.2, -1},
      {1.0f, true, 0.6, 0.6},  {0.1f, true, 0.6, 0.6},  {0.0f, true, 0.6, 0.6},
  };
  for (const auto& c : cases) {
    kg::Engine& e = engine;
    w->resumedAt.clear();
    kg::Time::SetTimeScale(c.timeScale);
    const double start = e.time().unscaledTime;
    w->StartCoroutine(c.realtime ? w->Realtime(c.wait) : w->Scaled(c.wait));
    Run(5);
    if (c.expectResume < 0) {
      EXPECT_TRUE(w->resumedAt.empty()) << "scale " << c.timeScale;
    } else {
      ASSERT_EQ(w->resumedAt.size(), 1u) << "scale " << c.timeScale << " real " << c.realtime;
      // The first frame at or after the wait: within one step of it, never before.
      EXPECT_NEAR(w->resumedAt[0] - start, c.expectResume, kStep + 1e-9)
          << "scale " << c.timeScale << " real " << c.realtime;
      EXPECT_GE(w->resumedAt[0] - start + 1e-9, c.expectResume);
    }
    e.StopRoutinesOf(w);
    kg::Time::SetTimeScale(1);
  }
}

TEST_F(RoutineTest, ZeroWaitResumesNextFrameAfterUpdate) {
  w->StartCoroutine(w->Scaled(0));
  EXPECT_TRUE(w->resumedAt.empty());  // never in the frame that started the wait
  runtime.Frame(kStep);
  EXPECT_EQ(w->resumedAt.size(), 1u);
  const int before = w->updates;
  w->StartCoroutine(w->AfterUpdate());
  runtime.Frame(kStep);
  EXPECT_EQ(w->updateFrameWhenResumed, before + 1);  // that frame's Update already ran
}

// The routine step runs right after Update, so a wait begun in an Update is already there when
// the step looks: only the frame it began in keeps it from resuming at once.
class StartsInUpdate : public kg::Component {
  KG_COMPONENT(StartsInUpdate)
 public:
  double wait = 0;
  bool go = false;
  int64_t startedIn = -1, resumedIn = -1;
  void Update() override {
    if (!go) return;
    go = false;
    startedIn = kg::Time::frameCount();
    StartCoroutine(Body());
  }
  kg::Routine Body() {
    co_await kg::seconds(wait);
    resumedIn = kg::Time::frameCount();
  }
};

TEST_F(RoutineTest, AZeroWaitBegunInsideAnUpdateResumesInTheNextFrame) {
  for (const double wait : {0.0, -1.0}) {
    auto* s = go->AddComponent<StartsInUpdate>();
    s->wait = wait;
    runtime.Frame(kStep);  // its Start
    s->go = true;
    runtime.Frame(kStep);
    ASSERT_GT(s->startedIn, 0);
    EXPECT_EQ(s->resumedIn, -1) << "wait " << wait << " resumed in the frame that began it";
    runtime.Frame(kStep);
    EXPECT_EQ(s->resumedIn, s->startedIn + 1) << "wait " << wait;
  }
}

TEST_F(RoutineTest, StopByHandleNeverResumesAgain) {
  kg::RoutineHandle h = w->StartCoroutine(w->Forever());
  Run(0.25);
  const size_t seen = w->resumedAt.size();
  EXPECT_GE(seen, 2u);
  w->StopCoroutine(h);
  EXPECT_FALSE(h);
  Run(1);
  EXPECT_EQ(w->resumedAt.size(), seen);
  EXPECT_EQ(engine.routineCount(), 0u);
}

TEST_F(RoutineTest, DeactivatingTheObjectOrDestroyingTheOwnerEndsRoutines) {
  w->StartCoroutine(w->Forever());
  w->StartCoroutine(w->Frames(100));
  Run(0.2);
  go->SetActive(false);
  const size_t seen = w->resumedAt.size();
  Run(1);
  EXPECT_EQ(w->resumedAt.size(), seen);
  // Reactivating does not bring them back, and an inactive object cannot start one.
  go->SetActive(true);
  Run(0.5);
  EXPECT_EQ(w->resumedAt.size(), seen);
  go->SetActive(false);
  EXPECT_FALSE(w->StartCoroutine(w->Forever()));
  go->SetActive(true);

  w->StartCoroutine(w->Forever());
  engine.Destroy(go);
  runtime.Frame(kStep);
  EXPECT_EQ(engine.routineCount(), 0u);
}

}  // namespace
