#include "host/FramePacer.h"

#include <gtest/gtest.h>

#include <chrono>

namespace kg::host {
namespace {

using Clock = FramePacer::Clock;
using std::chrono::milliseconds;

constexpr auto kStart = Clock::time_point{} + std::chrono::hours(1);

double Ms(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

TEST(FramePacer, ShownFramesFollowTheRateAndAStallIsNotMadeUpFor) {
  FramePacer pacer(60, kStart);
  Clock::time_point now = kStart;
  for (int i = 1; i <= 3; ++i) {
    now = pacer.NextFrame(now + milliseconds(2));  // each frame's work took 2 ms
    EXPECT_NEAR(Ms(now - kStart), i * 1000.0 / 60, 0.01) << "frame " << i;
  }
  // A frame that took half a second: the next starts at once, and the one after a period later,
  // not a run of frames back to back.
  const Clock::time_point late = now + milliseconds(500);
  const Clock::time_point next = pacer.NextFrame(late);
  EXPECT_EQ(next, late);
  EXPECT_NEAR(Ms(pacer.NextFrame(next + milliseconds(1)) - late), 1000.0 / 60, 0.01);
}

TEST(FramePacer, DrawsEveryShownFrameATenthOfTheUnfocusedAndNoneHidden) {
  struct Case {
    FramePacer::View view;
    int drawnInASecond;
  };
  for (const Case c : {Case{FramePacer::View::Shown, 60}, Case{FramePacer::View::Unfocused, 10},
                       Case{FramePacer::View::Hidden, 0}}) {
    FramePacer pacer(60, kStart);
    pacer.SetView(c.view);
    Clock::time_point now = kStart;
    int drawn = 0;
    for (int frame = 0; frame < 60; ++frame) {
      drawn += pacer.ShouldDraw(now);
      now = pacer.NextFrame(now);
    }
    EXPECT_EQ(drawn, c.drawnInASecond) << static_cast<int>(c.view);
  }
}

TEST(FramePacer, VsyncPacesShownFramesUntilTheFramesComeTooFast) {
  FramePacer pacer(60, kStart);
  pacer.SetVsync(true, 60);
  // Presents that wait for a 60 Hz display: no sleep on top.
  Clock::time_point now = kStart;
  for (int i = 0; i < 120; ++i) {
    now += std::chrono::microseconds(16667);
    EXPECT_EQ(pacer.NextFrame(now), now);
  }
  EXPECT_TRUE(pacer.pacedByVsync());
  // Hidden, nothing is presented, so the sleep paces the game's frames.
  pacer.SetView(FramePacer::View::Hidden);
  EXPECT_GT(pacer.NextFrame(now), now);
  pacer.SetView(FramePacer::View::Shown);
  // A driver that returns at once: after a second of 1-ms frames the sleep takes over.
  for (int i = 0; i < 1100 && pacer.pacedByVsync(); ++i) {
    now += milliseconds(1);
    pacer.NextFrame(now);
  }
  EXPECT_FALSE(pacer.pacedByVsync());
  EXPECT_GT(pacer.NextFrame(now), now);
}

TEST(FramePacer, ReadsTheFrameRateSetting) {
  struct Case {
    const char* text;
    int rate;
  };
  for (const Case c :
       {Case{"60", 60}, Case{"144", 144}, Case{"1", 1}, Case{"1000", 1000}, Case{"0", 0},
        Case{"1001", 0}, Case{"-30", 0}, Case{"+30", 0}, Case{" 30", 0}, Case{"30fps", 0},
        Case{"29.97", 0}, Case{"", 0}, Case{"99999999999999999999", 0}, Case{nullptr, 0}}) {
    EXPECT_EQ(FramePacer::ParseRate(c.text), c.rate) << (c.text ? c.text : "null");
  }
  // A rate it cannot use falls back to the default rather than dividing by zero.
  FramePacer pacer(0, kStart);
  EXPECT_EQ(pacer.rate(), FramePacer::kDefaultRate);
}

}  // namespace
}  // namespace kg::host
