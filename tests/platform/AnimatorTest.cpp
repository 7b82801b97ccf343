// The animator: triggers start clips, clip events reach their receivers once at their time, in
// scaled time, and non-looping clips return to idle.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "platform/motion/Animator.h"
#include "platform/run/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace {

// One receiver call. Both times are read inside the call, so they belong to the frame that reached
// the event, not to the event's own time.
struct Fired {
  std::string function;
  int intParameter;
  double at;  // scaled time of the frame it fired in
  double unscaledAt;
};

kg::AnimationClip Clip(std::string name, float length, bool loop,
                       std::vector<kg::AnimationEvent> events = {}) {
  kg::AnimationClip c;
  c.name = std::move(name);
  c.length = length;
  c.loop = loop;
  c.events = std::move(events);
  return c;
}

struct AnimatorTest : ::testing::Test {
  kg::Runtime runtime;
  kg::Engine& engine = runtime.engine();
  kg::Animator* anim = nullptr;
  std::vector<Fired> fired;
  static constexpr double kStep = 1.0 / 60;

  void SetUp() override {
    engine.RegisterScene(0, "Test", [&](kg::Scene& s) {
      anim = s.CreateObject("Fighter")->AddComponent<kg::Animator>();
      anim->AddClip(Clip("Idle", 1, true));
      // Listed out of order on purpose: events fire in time order.
      anim->AddClip(Clip("Punch", 0.5f, false,
                         {{0.5f, "PlayerFightController.doneHitting", 0, ""},
                          {0.2f, "PlayerFightController.hitEnemy", 1, ""}}),
                    "PunchRight");
      anim->AddClip(Clip("Win", 2, true), "Win");
      anim->SetDefaultClip("Idle");
      for (const char* f : {"PlayerFightController.hitEnemy", "PlayerFightController.doneHitting"})
        anim->SetEventReceiver(f, [this](const kg::AnimationEvent& e) {
          fired.push_back({e.function, e.intParameter, kg::Time::time(), kg::Time::unscaledTime()});
        });
    });
    engine.LoadSceneNow(0);
    runtime.Frame(kStep);  // Start, and the idle clip begins
  }
  // Runs whole frames of kStep until the time is covered. The 1e-9 margin keeps rounding in the
  // summed t from adding a frame, so RunFor(1) is 60 frames.
  void RunFor(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += kStep) runtime.Frame(kStep);
  }
  std::vector<std::string> FiredNames() const {
    std::vector<std::string> names;
    for (auto& f : fired) names.push_back(f.function);
    return names;
  }
  // True when exactly one log line holds both texts. Counting the lines, rather than stopping at
  // the first match, makes a repeated report fail as surely as an absent one.
  bool Logged(const std::string& a, const std::string& b) const {
    int n = 0;
    for (auto& l : kg::Log::Lines())
      n += l.find(a) != std::string::npos && l.find(b) != std::string::npos;
    return n == 1;
  }
};

const std::vector<std::string> kBlow = {"PlayerFightController.hitEnemy",
                                        "PlayerFightController.doneHitting"};

TEST_F(AnimatorTest, ATriggerPlaysItsClipWhoseEventsFireOnceAtTheirTimeThenIdleReturns) {
  EXPECT_EQ(anim->currentClip(), "Idle");
  anim->SetTrigger("PunchRight");
  // Taken before the frame that takes up the trigger. That frame's step already moves the clip, so
  // the playhead equals time() - start while speed and scale are 1.
  const double start = kg::Time::time();
  runtime.Frame(kStep);
  EXPECT_EQ(anim->currentClip(), "Punch") << "taken up by the next Update";
  RunFor(1);
  ASSERT_EQ(FiredNames(), kBlow);
  EXPECT_EQ(fired[0].intParameter, 1) << "the event's parameter reaches the receiver";
  // Each fires in the first frame whose playhead reaches its time.
  EXPECT_NEAR(fired[0].at - start, 0.2, kStep + 1e-6);
  EXPECT_GE(fired[0].at - start, 0.2 - 1e-6);
  EXPECT_NEAR(fired[1].at - start, 0.5, kStep + 1e-6);
  EXPECT_EQ(anim->currentClip(), "Idle");
}

TEST_F(AnimatorTest, OneBigStepFiresEveryEventItPassesInOrderAndMovesOnToIdle) {
  anim->SetTrigger("PunchRight");
  // The step passes the events at 0.2 and 0.5, the second lying exactly on the clip's end, and
  // leaves 0.75 - 0.5 = 0.25 s for the clip that follows.
  runtime.Frame(0.75);
  EXPECT_EQ(FiredNames(), kBlow);
  EXPECT_EQ(fired[0].at, fired[1].at) << "both in the one frame";
  EXPECT_EQ(anim->currentClip(), "Idle");
  EXPECT_NEAR(anim->time(), 0.25f, 1e-5f) << "the rest of the step plays on in the idle clip";
}

TEST_F(AnimatorTest, PlaybackFollowsScaledTimeAndTheAnimatorSpeed) {
  struct Case {
    float speed, timeScale;
    double hitAfter;  // real seconds from the trigger to the impact at 0.2 s of clip time
  };
  // hitAfter is 0.2 / (speed * timeScale). The last case gives 0.2 / (3 * 0.1), about 0.667 s, so
  // the two factors multiply rather than one replacing the other.
  const Case cases[] = {
      {1, 1, 0.2}, {2, 1, 0.1}, {0.5f, 1, 0.4}, {1, 0.1f, 2.0}, {3, 0.1f, 2.0 / 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE("speed " + std::to_string(c.speed) + ", time scale " +
                 std::to_string(c.timeScale));
    fired.clear();
    anim->speed = c.speed;
    kg::Time::SetTimeScale(c.timeScale);
    anim->SetTrigger("PunchRight");
    const double start = kg::Time::unscaledTime();
    RunFor(c.hitAfter + 0.5);
    ASSERT_FALSE(fired.empty());
    EXPECT_NEAR(fired[0].unscaledAt - start, c.hitAfter, kStep + 1e-6);
    // Runs 2 s of clip time at this case's rate, four times Punch's length; for speed 3 and scale
    // 0.1 that is 2 / 0.3, about 6.7 real seconds.
    RunFor(2 / (c.speed * c.timeScale));  // back to idle before the next case
  }
  kg::Time::SetTimeScale(1);
}

TEST_F(AnimatorTest, ASpeedOfZeroFreezesThePoseAndItsEvents) {
  anim->SetTrigger("PunchRight");
  // One frame at normal speed takes up the trigger and leaves the playhead near 1/60 s, short of
  // the first event at 0.2 s. The 2 s that follow would finish the clip if it still moved.
  runtime.Frame(kStep);
  anim->speed = 0;
  RunFor(2);
  EXPECT_TRUE(fired.empty());
  EXPECT_EQ(anim->currentClip(), "Punch");
  anim->speed = -1;  // counts as 0, never backwards
  const float t = anim->time();
  RunFor(0.5);
  EXPECT_EQ(anim->time(), t);
}

TEST_F(AnimatorTest, ALoopingClipFiresItsEventsOnEveryPass) {
  int ticks = 0;
  anim->AddClip(Clip("Workout", 1, true, {{0.5f, "PlayerController.tick", 0, ""}}), "Arm1");
  anim->SetEventReceiver("PlayerController.tick", [&](const kg::AnimationEvent&) { ++ticks; });
  anim->SetTrigger("Arm1");
  // The event falls at 0.5, 1.5 and 2.5 s, and the next at 3.5 s is beyond 3.2, so three ticks.
  // The single 4 s step then runs to 7.2 s, past 3.5, 4.5, 5.5 and 6.5, which makes seven.
  RunFor(3.2);
  EXPECT_EQ(ticks, 3);
  runtime.Frame(4.0);  // four passes in one step
  EXPECT_EQ(ticks, 7);
}

TEST_F(AnimatorTest, ABoolSelectsTheIdleClip) {
  anim->AddClip(Clip("IdleBig", 1, true));
  // The clip for true comes first, then the clip for false. isBig has not been set yet and reads
  // as false, so the first frame leaves Idle playing.
  anim->SetBoolClips("isBig", "IdleBig", "Idle");
  runtime.Frame(kStep);
  EXPECT_EQ(anim->currentClip(), "Idle");
  anim->SetBool("isBig", true);
  EXPECT_TRUE(anim->GetBool("isBig"));
  runtime.Frame(kStep);
  EXPECT_EQ(anim->currentClip(), "IdleBig") << "a playing idle follows the bool";
  anim->SetTrigger("PunchRight");
  RunFor(1);
  EXPECT_EQ(anim->currentClip(), "IdleBig") << "and a blow returns to the selected idle";
}

TEST_F(AnimatorTest, AReceiverThatStartsAnotherClipEndsTheInterruptedOne) {
  // Replaces the receiver from SetUp. Play is called while Punch's events are still being worked
  // through: the 1 s step also covers doneHitting at 0.5 s, which must be dropped once the clip
  // has changed.
  anim->SetEventReceiver("PlayerFightController.hitEnemy", [&](const kg::AnimationEvent& e) {
    fired.push_back({e.function, 0, 0, 0});
    anim->Play("Win");
  });
  anim->SetTrigger("PunchRight");
  runtime.Frame(1.0);
  EXPECT_EQ(FiredNames(), (std::vector<std::string>{"PlayerFightController.hitEnemy"}))
      << "the rest of the cut clip never fires";
  EXPECT_EQ(anim->currentClip(), "Win");
}

TEST_F(AnimatorTest, ResetTriggerCancelsAPendingTrigger) {
  anim->SetTrigger("PunchRight");
  anim->ResetTrigger("PunchRight");
  RunFor(1);
  EXPECT_EQ(anim->currentClip(), "Idle");
  EXPECT_TRUE(fired.empty());
}

TEST_F(AnimatorTest, MissingClipsAndReceiversAreReportedOnceByName) {
  anim->SetTrigger("Arm4");
  anim->SetTrigger("Arm4");
  // Checked before a frame runs: SetTrigger itself reports a trigger that has no clip, and the
  // second call adds no line.
  EXPECT_TRUE(Logged("'Arm4'", "Fighter"));
  anim->AddClip(Clip("Stun", 0.3f, false, {{0.3f, "PlayerFightController.doneStun", 0, ""}}),
                "GetHitStomach");
  // 0.5 s outlasts the 0.3 s clip, so its event comes due in both passes, yet the log may hold
  // just one line about it.
  for (int i = 0; i < 2; ++i) {
    anim->SetTrigger("GetHitStomach");
    RunFor(0.5);
  }
  EXPECT_TRUE(Logged("'Stun'", "'PlayerFightController.doneStun'"));
  EXPECT_EQ(anim->currentClip(), "Idle") << "a missing receiver does not stop the clip";
}

TEST_F(AnimatorTest, BadClipDataIsRefusedWithTheClipsName) {
  const struct {
    kg::AnimationClip clip;
    const char* mentions;
  } bad[] = {
      {Clip("Zero", 0, false), "length"},
      {Clip("Late", 1, false, {{1.5f, "A.b", 0, ""}}), "outside"},
      {Clip("Nameless", 1, false, {{0.5f, "", 0, ""}}), "no function"},
      {Clip("Idle", 1, false), "already"},
  };
  for (auto& b : bad) {
    SCOPED_TRACE(b.clip.name);
    try {
      anim->AddClip(b.clip);
      ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find("'" + b.clip.name + "'"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(b.mentions), std::string::npos) << e.what();
    }
  }
  // A default clip and a trigger may refer only to clips already added, which is why SetUp adds
  // Idle before naming it the default.
  EXPECT_THROW(anim->SetDefaultClip("Nope"), std::invalid_argument);
  EXPECT_THROW(anim->SetTriggerClip("Kick", "Nope"), std::invalid_argument);
}

TEST_F(AnimatorTest, CurvesArePosedLinearlyBetweenKeys) {
  kg::AnimationClip c = Clip("Lift", 1, false);
  // Keys are pairs of time and value. At 0.25 s the value is halfway from 0 to 90, which is 45; at
  // 0.75 s it is halfway from 90 down to 30, which is 60.
  c.curves.push_back({"armR.rotation", {{0, 0}, {0.5f, 90}, {1, 30}}});
  anim->AddClip(c, "Arm1");
  anim->SetTrigger("Arm1");
  runtime.Frame(0.25);
  ASSERT_TRUE(anim->Sample("armR.rotation"));
  EXPECT_NEAR(*anim->Sample("armR.rotation"), 45, 1e-4f);
  runtime.Frame(0.5);
  EXPECT_NEAR(*anim->Sample("armR.rotation"), 60, 1e-4f);
  EXPECT_FALSE(anim->Sample("legL.rotation"));
}

}  // namespace
