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

// Waits due between frames: the next wait on the same clock counts from when the last one came
// due, so a chain keeps its length instead of rounding every link up to whole frames.
class Chain : public kg::Component {
  KG_COMPONENT(Chain)
 public:
  std::vector<int64_t> resumedIn;  // frame of each resume
  kg::Routine Links(bool realtime, double link, int n, double last) {
    for (int i = 0; i < n; ++i) {
      co_await (realtime ? kg::realtimeSeconds(link) : kg::seconds(link));
      resumedIn.push_back(kg::Time::frameCount());
    }
    if (last > 0) {
      co_await kg::seconds(last);
      resumedIn.push_back(kg::Time::frameCount());
    }
  }
  // Resumes once, then starts another routine whose first wait must count from this frame.
  int64_t innerResumedIn = -1;
  kg::Routine Inner(double wait) {
    co_await kg::seconds(wait);
    innerResumedIn = kg::Time::frameCount();
  }
  kg::Routine Outer(double wait, double innerWait) {
    co_await kg::seconds(wait);
    StartCoroutine(Inner(innerWait));
  }
};

TEST_F(RoutineTest, AChainOfWaitsDueBetweenFramesKeepsItsRemainders) {
  struct Case {
    const char* what;
    bool realtime;
    double link;
    int links;
    double last;
    int64_t expectLastFrame;  // frames after the start, at 60 a second
  };
  const Case cases[] = {
      // 25 links of 0.04 s: 1 s, not 25 x 3 frames = 1.25 s.
      {"scaled 0.04 x 25", false, 0.04, 25, 0, 60},
      {"real 0.04 x 25", true, 0.04, 25, 0, 60},
      // Links that are whole frames are where they always were.
      {"scaled 0.1 x 10", false, 0.1, 10, 0, 60},
      // Links shorter than a frame run once a frame and owe nothing afterwards: the 0.5 s wait
      // counts from at most one frame back, so it ends 30 or 29 frames after the tenth link.
      {"short links then 0.5", false, 0.005, 10, 0.5, 10 + 29},
  };
  for (const auto& c : cases) {
    auto* ch = go->AddComponent<Chain>();
    const int64_t start = kg::Time::frameCount();
    ch->StartCoroutine(ch->Links(c.realtime, c.link, c.links, c.last));
    Run(3);
    ASSERT_EQ(ch->resumedIn.size(), static_cast<size_t>(c.links + (c.last > 0 ? 1 : 0))) << c.what;
    if (c.last > 0) {
      EXPECT_EQ(ch->resumedIn[static_cast<size_t>(c.links) - 1] - start, c.links) << c.what;
      EXPECT_GE(ch->resumedIn.back() - start, c.expectLastFrame) << c.what;
      EXPECT_LE(ch->resumedIn.back() - start, c.expectLastFrame + 1) << c.what;
    } else {
      EXPECT_EQ(ch->resumedIn.back() - start, c.expectLastFrame) << c.what;
    }
    engine.Destroy(ch);
  }
}

TEST_F(RoutineTest, ARoutineStartedInsideAResumeCountsFromTheSameDueMoment) {
  auto* ch = go->AddComponent<Chain>();
  const int64_t start = kg::Time::frameCount();
  // Outer's 0.01 s comes due 0.0067 s before the first frame; Inner's 0.02 s counts from that
  // moment, so it ends in the second frame (due at 0.03 s), as it would had Outer started it
  // right on time.
  ch->StartCoroutine(ch->Outer(0.01, 0.02));
  Run(0.1);
  EXPECT_EQ(ch->innerResumedIn - start, 2);
}

}  // namespace
