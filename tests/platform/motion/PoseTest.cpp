// [PoseClip] keyframed poses: values at and between keys along each key's easing, joints a key
// leaves out, and the baked clip the animator plays.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/motion/Pose.h"

namespace {

using kg::Ease;
using kg::motion::KeyPose;
using kg::motion::PoseClip;

PoseClip Swing() {
  return PoseClip("Swing", 2, true,
                  {{0, Ease::Linear, {{"arm", 0}, {"leg", 10}}},
                   {1, Ease::InQuad, {{"arm", 100}}},
                   {2, Ease::InOutSine, {{"arm", 0}, {"leg", 30}}}});
}

TEST(PoseClip, SamplesEachJointAlongTheEasingOfTheKeyItHeadsFor) {
  const PoseClip clip = Swing();
  const struct {
    const char* joint;
    float time, value;
  } cases[] = {
      {"arm", 0, 0},     {"arm", 1, 100}, {"arm", 2, 0},  // the keys themselves
      {"arm", 0.5f, 25},                                  // in-quad: a quarter at half time
      {"arm", 1.5f, 50},                                  // in-out-sine: half at half time
      {"leg", 1, 20},                                     // no key at 1 s: its own keys carry it
      {"leg", 2, 30},    {"arm", -1, 0},  {"arm", 5, 0},  // held before and after the clip
      {"nobody", 1, 0},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(clip.Sample(c.joint, c.time), c.value, 1e-3f) << c.joint << " at " << c.time;
}

TEST(PoseClip, BakesCurvesThatHitEveryKeyAndFollowTheEasingBetween) {
  const PoseClip clip = Swing();
  const kg::AnimationClip baked = clip.Bake(30);
  EXPECT_EQ(baked.name, "Swing");
  EXPECT_TRUE(baked.loop);
  EXPECT_FLOAT_EQ(baked.length, 2);
  EXPECT_NO_THROW(baked.Validate());
  ASSERT_EQ(baked.curves.size(), 2u);
  for (const kg::AnimationCurve& c : baked.curves)
    for (float t = 0; t <= 2; t += 0.05f)
      EXPECT_NEAR(c.Evaluate(t), clip.Sample(c.property, t), 0.6f) << c.property << " at " << t;
  // A linear piece needs only its ends.
  const kg::AnimationClip line =
      PoseClip("Line", 1, false, {{0, Ease::Linear, {{"x", 0}}}, {1, Ease::Linear, {{"x", 4}}}})
          .Bake(30);
  ASSERT_EQ(line.curves.size(), 1u);
  EXPECT_EQ(line.curves[0].keys.size(), 2u);
}

TEST(PoseClip, RefusesKeysOutOfOrderOrPastTheEndAndABadLength) {
  EXPECT_THROW(PoseClip("a", 1, false, {{0.5f, Ease::Linear, {}}, {0.2f, Ease::Linear, {}}}),
               std::invalid_argument);
  EXPECT_THROW(PoseClip("b", 1, false, {{1.5f, Ease::Linear, {}}}), std::invalid_argument);
  EXPECT_THROW(PoseClip("c", 0, false, {}), std::invalid_argument);
  EXPECT_THROW(PoseClip("d", 1, false, {}).Bake(0), std::invalid_argument);
}

}  // namespace
