// [Skeleton] bones in a tree: where a pose puts every joint, the cache that keeps those places,
// and the refusals when bones are added out of order.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/motion/Skeleton.h"

namespace {

using kg::Vector2;
using kg::motion::Bone;
using kg::motion::Skeleton;

// A shoulder at (0, 2) with an upper arm and a forearm of length 1 hanging from it, and a hand.
struct Arm {
  Skeleton s;
  int root, upper, fore, hand;
  Arm() {
    root = s.Add(Bone{"root", -1, {0, 2}, 0, 0, 0});
    upper = s.Add(Bone{"upper", root, {0, 0}, 0, 1, 2});
    fore = s.Add(Bone{"fore", upper, {0, -1}, 0, 1, 1});
    hand = s.Add(Bone{"hand", fore, {0, -1}, 0, 0, 3});
  }
};

void ExpectNear(Vector2 got, Vector2 want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
}

TEST(Skeleton, APosePutsEveryJointWhereItsAnglesAddUpTo) {
  const struct {
    float root, upper, fore;
    Vector2 elbow, hand;
  } cases[] = {
      {0, 0, 0, {0, 1}, {0, 0}},      // hanging straight down
      {0, 90, 0, {1, 2}, {2, 2}},     // held out to +x: counter-clockwise from down
      {0, 90, 90, {1, 2}, {1, 3}},    // the forearm turns on from the upper arm
      {0, -90, 0, {-1, 2}, {-2, 2}},  // held out the other way
      {180, 0, 0, {0, 3}, {0, 4}},    // the root turns everything below it
      {90, 0, -90, {1, 2}, {1, 1}},   // turns add: 90 - 90 leaves the forearm hanging
  };
  for (const auto& c : cases) {
    Arm a;
    a.s.SetAngle(a.root, c.root);
    a.s.SetAngle(a.upper, c.upper);
    a.s.SetAngle(a.fore, c.fore);
    ExpectNear(a.s.Pivot(a.fore), c.elbow, "elbow");
    ExpectNear(a.s.Pivot(a.hand), c.hand, "hand");
    ExpectNear(a.s.Tip(a.fore), c.hand, "the forearm ends at the hand");
  }
}

TEST(Skeleton, TurningAParentMovesJointsReadBeforeTheTurn) {
  Arm a;
  // Read everything once, so every joint is cached; then turn only the top bone.
  ExpectNear(a.s.Pivot(a.hand), {0, 0}, "rest");
  a.s.SetAngle(a.upper, 90);
  ExpectNear(a.s.Pivot(a.hand), {2, 2}, "the hand follows its grandparent");
  // Reading the elbow first must not leave the hand with an old frame, nor the other way round.
  a.s.SetAngle(a.root, 90);
  ExpectNear(a.s.Pivot(a.hand), {0, 4}, "the hand, read before the elbow");
  ExpectNear(a.s.Pivot(a.fore), {0, 3}, "then the elbow");
  a.s.SetOffset(a.root, {1, 0});
  ExpectNear(a.s.Pivot(a.fore), {1, 3}, "an offset moves the children too");
  ExpectNear(a.s.Pivot(a.hand), {1, 4}, "and the grandchildren");
  a.s.ResetPose();
  ExpectNear(a.s.Pivot(a.hand), {0, 0}, "back at rest");
}

TEST(Skeleton, RestDirectionTurnsTheBonesLineButNotItsChildrensPivots) {
  Skeleton s;
  const int spine = s.Add(Bone{"spine", -1, {0, 1}, 180, 0.5f, 0});
  const int head = s.Add(Bone{"head", spine, {0, 0.5f}, 180, 0.2f, 0});
  ExpectNear(s.Tip(spine), {0, 1.5f}, "a bone at rest 180 points up");
  ExpectNear(s.Pivot(head), {0, 1.5f}, "its child's pivot is written in the upright frame");
  ExpectNear(s.Tip(head), {0, 1.7f}, "head");
  s.SetAngle(spine, -90);  // clockwise: leaning to +x
  ExpectNear(s.Pivot(head), {0.5f, 1}, "the lean carries the head");
  EXPECT_NEAR(s.LineAngle(head), 90, 1e-4f);
}

TEST(Skeleton, RefusesAParentAddedLaterAndATakenName) {
  Skeleton s;
  s.Add(Bone{"root", -1, {}, 0, 0, 0});
  EXPECT_THROW(s.Add(Bone{"child", 3, {}, 0, 1, 0}), std::invalid_argument);
  EXPECT_THROW(s.Add(Bone{"root", 0, {}, 0, 1, 0}), std::invalid_argument);
  EXPECT_EQ(s.size(), 1u);
  EXPECT_EQ(s.Find("root"), 0);
  EXPECT_EQ(s.Find("nobody"), -1);
}

TEST(Skeleton, DrawOrderSortsByOrderAndKeepsTiesInTheOrderAdded) {
  Arm a;
  a.s.Add(Bone{"thumb", a.hand, {}, 0, 0, 1});
  EXPECT_EQ(a.s.DrawOrder(), (std::vector<int>{0, 2, 4, 1, 3}));
}

}  // namespace
