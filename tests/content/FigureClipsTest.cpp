// [FigureClips] the characters' motions on their rig: the pose at a clip's keyframe times, every
// blow's glove or foot on the point where its hit effect appears, and workouts that each move
// their own way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/FigureClips.h"
#include "content/FigureRig.h"

namespace {

using content::FigureRig;
using content::RigPose;

const kg::AnimationClip& ClipNamed(const std::vector<content::TriggeredClip>& clips,
                                   const std::string& name) {
  for (const content::TriggeredClip& c : clips)
    if (c.clip.name == name) return c.clip;
  ADD_FAILURE() << "no clip " << name;
  return clips.front().clip;
}

RigPose At(const kg::AnimationClip& clip, float time) {
  return RigPose::Read([&](std::string_view name) -> std::optional<float> {
    for (const kg::AnimationCurve& c : clip.curves)
      if (c.property == name) return c.Evaluate(time);
    return std::nullopt;
  });
}

float Distance(kg::Vector2 a, kg::Vector2 b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

TEST(FigureClips, TheRigIsPosedAsEachClipsKeyframesSay) {
  const auto fight = content::FighterClips(true);
  const auto gym = content::WorkoutClips();
  const struct {
    const char* clip;
    bool fighter;
    float time;
    float RigPose::*joint;
    float value;
  } cases[] = {
      {"Idle", true, 0, &RigPose::armR, 40},  // the guard: rear glove by the chin
      {"Idle", true, 0, &RigPose::forearmR, 130},
      {"KnockHead", true, 0, &RigPose::root, 0},       // standing when the blow lands
      {"KnockHead", true, 0.5f, &RigPose::root, 90},   // on his back at the star
      {"KnockHead", true, 0.62f, &RigPose::root, 83},  // the bounce
      {"KnockedOut", true, 0.5f, &RigPose::root, 90},
      {"GetHitHeadLeft", true, 0.08f, &RigPose::head, 26},   // the head snaps back
      {"GetHitStomach", true, 0.08f, &RigPose::spine, -26},  // folds over the blow
      {"GetHitHeadLeft", true, 0.4f, &RigPose::head, -4},    // and is back in guard
      {"WinResult", true, 0, &RigPose::armL, 172},           // the far glove high over the head
      {"LoseResult", true, 0, &RigPose::head, -20},          // head hung, face still seen
      {"ArmCurl", false, 1.5f, &RigPose::reachR, -0.85f},    // the fist at the shoulder
      {"ArmCurl", false, 0, &RigPose::reachR, 1},
      {"Squat", false, 1.5f, &RigPose::rootY, -0.16f},  // hips down at the bottom
      {"ArmPulldown", false, 0, &RigPose::armR, -168},  // the bar starts overhead
      {"BenchPress", false, 0, &RigPose::root, 90},     // on his back on the bench
      {"BenchPress", false, 1.5f, &RigPose::armR, 88},  // the bar pressed straight up
  };
  for (const auto& c : cases) {
    const RigPose p = At(ClipNamed(c.fighter ? fight : gym, c.clip), c.time);
    EXPECT_NEAR(p.*c.joint, c.value, 0.01f) << c.clip << " at " << c.time;
  }
  // Lying on the bench he is drawn side on, so the press goes up, not across him.
  EXPECT_TRUE(At(ClipNamed(gym, "BenchPress"), 0.75f).sideOn);
  EXPECT_FALSE(At(ClipNamed(gym, "Squat"), 0.75f).sideOn);
  // Faces follow the story of the clip.
  EXPECT_EQ(At(ClipNamed(fight, "KnockedOut"), 0).face, static_cast<int>(content::RigFace::Out));
  EXPECT_EQ(At(ClipNamed(fight, "WinResult"), 0).face, static_cast<int>(content::RigFace::Joy));
  EXPECT_EQ(At(ClipNamed(fight, "GetHitHeadRight"), 0.08f).face,
            static_cast<int>(content::RigFace::Hurt));
}

// How far the point `c` is from the segment a-b.
float FromSegment(kg::Vector2 c, kg::Vector2 a, kg::Vector2 b) {
  const kg::Vector2 d = b - a;
  const float len2 = std::max(d.x * d.x + d.y * d.y, 1e-9f);
  const float t = std::clamp(((c.x - a.x) * d.x + (c.y - a.y) * d.y) / len2, 0.0f, 1.0f);
  return Distance(c, a + d * t);
}

TEST(FigureClips, TheWinnersArmsAndGlovesLeaveHisFaceClear) {
  // An arm drawn over the head (side on the near one, from the front both) must pass beside
  // the face, never across it: each forearm and glove, as thick as the heaviest build draws
  // them, stays off the head's circle through the whole celebration. The ring's "Win" starts
  // and ends in the guard (a glove by the chin on purpose), so only its raised part counts.
  const auto clips = content::FighterClips(true);
  const kg::AnimationClip closeUp = content::WinCloseUpClip();
  const struct {
    const kg::AnimationClip* clip;
    bool side;
    float from, to;
  } cases[] = {
      {&ClipNamed(clips, "Win"), true, 0.35f, 1.1f},
      {&ClipNamed(clips, "WinResult"), true, 0, 1},
      {&closeUp, false, 0, closeUp.length},
  };
  // The thickest a forearm is drawn, and the outline round every part (figure heights).
  constexpr float kForearm = 0.04f, kRim = 0.016f;
  for (const auto& c : cases)
    for (float build : {1.0f, 1.5f})
      for (float t = c.from; t <= c.to + 1e-4f; t += 0.05f) {
        FigureRig rig;
        rig.Pose(At(*c.clip, t), c.side, build);
        const kg::Vector2 face = rig.Tip(FigureRig::Head);
        const std::string where =
            c.clip->name + " at " + std::to_string(t) + ", build " + std::to_string(build);
        struct Arm {
          FigureRig::Joint upper, fore, hand;
        };
        std::vector<Arm> drawnOver{{FigureRig::UpperArmR, FigureRig::ForearmR, FigureRig::HandR}};
        if (!c.side)
          drawnOver.push_back({FigureRig::UpperArmL, FigureRig::ForearmL, FigureRig::HandL});
        for (const Arm& a : drawnOver) {
          const kg::Vector2 elbow = rig.Pivot(a.fore), hand = rig.Pivot(a.hand);
          EXPECT_GT(FromSegment(face, rig.Pivot(a.upper), elbow), FigureRig::kHeadRadius + 0.03f)
              << where << ": the upper arm crosses the face";
          EXPECT_GT(FromSegment(face, elbow, hand),
                    FigureRig::kHeadRadius + (kForearm + kRim) * build)
              << where << ": the forearm crosses the face";
          EXPECT_GT(Distance(face, hand),
                    FigureRig::kHeadRadius + FigureRig::kGloveRadius * std::sqrt(build) + kRim)
              << where << ": the glove covers the face";
        }
      }
}

TEST(FigureClips, AKnockedOutFighterLiesWhereHeStood) {
  // Knocked back, he lands with his hips on his spot and his feet drawn up, not a whole height
  // behind it: the ring's camera frames the rival's spot close to the picture's edge.
  const auto clips = content::FighterClips(true);
  for (const char* name : {"KnockHead", "KnockStomach", "KnockedOut"}) {
    const kg::AnimationClip& clip = ClipNamed(clips, name);
    FigureRig rig;
    rig.Pose(At(clip, name == std::string("KnockedOut") ? 0 : 0.5f), true, 1);
    EXPECT_NEAR(rig.Pivot(FigureRig::Pelvis).x, 0, 0.15f) << name << ": his hips";
    EXPECT_GT(rig.Tip(FigureRig::Head).x, -0.65f) << name << ": his head";
    for (FigureRig::Joint foot : {FigureRig::FootR, FigureRig::FootL})
      EXPECT_LT(rig.Pivot(foot).x, 0.45f) << name << ": a foot under the other fighter";
  }
}

TEST(FigureClips, EveryBlowPutsItsGloveOrFootOnItsHitPointAtTheImpact) {
  const auto clips = content::FighterClips(true);
  for (const content::BlowTarget& t : content::kBlowTargets) {
    const kg::AnimationClip& clip = ClipNamed(clips, t.clip);
    const float impact = content::ImpactTime(t.clip);
    bool hasHitEvent = false;
    for (const kg::AnimationEvent& e : clip.events)
      hasHitEvent |= e.function == "PlayerFightController.hitEnemy" && e.time == impact;
    EXPECT_TRUE(hasHitEvent) << t.clip << ": the hit event fires at the impact";

    FigureRig rig;
    rig.Pose(At(clip, impact), true, 1);
    const FigureRig::Joint striker = *FigureRig::Striker(t.limb);
    const kg::Vector2 p = rig.Pivot(striker);
    const kg::Vector2 world{p.x * content::kAimHeight, p.y * content::kAimHeight};
    // The glove's face (or the shoe) on the point: its centre within a glove's width of it.
    EXPECT_LT(Distance(world, t.point), 0.12f)
        << t.clip << ": " << t.limb << " at " << world.x << ", " << world.y << " for " << t.point.x
        << ", " << t.point.y;
    // ... and well away from it half way through the wind-up.
    rig.Pose(At(clip, impact * 0.4f), true, 1);
    const kg::Vector2 q = rig.Pivot(striker);
    EXPECT_GT(Distance({q.x * content::kAimHeight, q.y * content::kAimHeight}, t.point), 0.2f)
        << t.clip << " reaches out only at the impact";
  }
}

TEST(FigureClips, EachWorkoutMovesItsOwnWay) {
  // The hands, feet and head through a repetition, as one list of points per workout.
  auto trace = [](const kg::AnimationClip& clip) {
    std::vector<kg::Vector2> out;
    FigureRig rig;
    for (float t : {0.0f, 0.75f, 1.5f, 2.25f}) {
      const RigPose p = At(clip, t);
      rig.Pose(p, false, 1);
      for (FigureRig::Joint j : {FigureRig::HandR, FigureRig::HandL, FigureRig::FootR,
                                 FigureRig::FootL, FigureRig::Head})
        out.push_back(j == FigureRig::Head ? rig.Tip(j) : rig.Pivot(j));
      out.push_back({static_cast<float>(p.grip), 0});
    }
    return out;
  };
  const auto clips = content::WorkoutClips();
  for (size_t a = 0; a < clips.size(); ++a)
    for (size_t b = a + 1; b < clips.size(); ++b) {
      const auto ta = trace(clips[a].clip), tb = trace(clips[b].clip);
      float most = 0;
      for (size_t i = 0; i < ta.size(); ++i) most = std::max(most, Distance(ta[i], tb[i]));
      EXPECT_GT(most, 0.08f) << clips[a].clip.name << " and " << clips[b].clip.name
                             << " look the same";
    }
  // Every workout does move: some moment of the repetition differs from its rest (one that
  // works each side in turn is back at rest half way).
  for (const content::TriggeredClip& c : clips) {
    if (c.clip.name == "Idle") continue;
    const auto t = trace(c.clip);
    float most = 0;
    for (size_t moment = 1; moment < 4; ++moment)
      for (size_t i = 0; i < 6; ++i) most = std::max(most, Distance(t[i], t[moment * 6 + i]));
    EXPECT_GT(most, 0.08f) << c.clip.name << " stands still";
  }
}

TEST(FigureClips, EveryWorkoutKeepsAShoeOnTheFloor) {
  // Standing or seated, his weight is on his feet: through a repetition the lower ankle stays
  // where a standing man's is, so neither he nor his contact shadow floats off the floor.
  FigureRig rig;
  rig.Pose(RigPose{}, false, 1);
  const float standing = rig.Pivot(FigureRig::FootR).y;
  for (const content::TriggeredClip& c : content::WorkoutClips())
    for (float t = 0; t < c.clip.length; t += 0.125f) {
      const RigPose p = At(c.clip, t);
      rig.Pose(p, p.sideOn, 1);
      const float lowest = std::min(rig.Pivot(FigureRig::FootR).y, rig.Pivot(FigureRig::FootL).y);
      EXPECT_NEAR(lowest, standing, 0.02f) << c.clip.name << " at " << t;
    }
}

}  // namespace
