#pragma once
// The characters' skeleton: where each joint of a figure sits and how the pose curves of the
// clips turn it (the curve names and signs are those of Figure.h). Lengths are in figure
// heights, feet at the origin, y up, facing +x; a painter scales and mirrors the result.
//
// The same rig poses every full figure (gym, preview, presentation, fight), and the fight's
// clips aim their blows with it (Reach), so a glove lands where the hit effect appears.
#include <optional>
#include <string_view>
#include <utility>

#include "platform/base/Math.h"
#include "platform/motion/Skeleton.h"

namespace content {

// The joint values of one moment (degrees, figure heights; see Figure.h for each curve).
struct RigPose {
  float rootX = 0, rootY = 0, root = 0, spine = 0, chest = 1, head = 0;
  float armL = 0, armR = 0, forearmL = 0, forearmR = 0;
  float legL = 0, legR = 0, shinL = 0, shinR = 0;
  // How much of the forearm shows: 1 all of it, 0 pointing at the viewer, below 0 folded up
  // past the elbow (a curl seen from the front).
  float reachL = 1, reachR = 1;
  // What the hands hold: 0 nothing, 1 dumbbells, 2 a barbell, 3 a cable bar, 4 a barbell
  // resting across the back of the shoulders (drawn behind the body).
  int grip = 0;
  int face = 0;  // the expression, RigFace
  // Seen side on for this moment whatever the figure's own view ("view.side" above 0.5): a
  // lift done lying along a bench shows from the side.
  bool sideOn = false;

  // Reads every curve through `sample(name)` -> std::optional<float>; a missing one keeps its
  // rest value.
  template <class Sample>
  static RigPose Read(const Sample& sample);
};

// Expressions a clip's "face" curve may ask for.
enum class RigFace { Calm = 0, Effort = 1, Hurt = 2, Out = 3, Joy = 4, Down = 5 };

class FigureRig {
 public:
  enum Joint {
    Ground,  // the feet's spot; root.rotation turns the whole figure about it
    Pelvis,
    Spine,
    Head,  // pivot at the neck, tip at the head's centre
    ThighR,
    ShinR,
    FootR,
    ThighL,
    ShinL,
    FootL,
    UpperArmR,
    ForearmR,
    HandR,
    UpperArmL,
    ForearmL,
    HandL,
    kJointCount
  };

  static constexpr float kHip = 0.5f, kSpine = 0.3f, kShoulderDrop = 0.03f, kNeck = 0.1f;
  static constexpr float kThigh = 0.25f, kShin = 0.24f, kUpperArm = 0.17f, kForearm = 0.16f;
  static constexpr float kHeadRadius = 0.092f, kGloveRadius = 0.05f;

  FigureRig();
  // Poses the skeleton. `side`: seen side on (limbs one behind the other) rather than from the
  // front; `build` widens shoulders and hips (0.5 ... 2).
  void Pose(const RigPose& pose, bool side, float build);

  const kg::motion::Skeleton& skeleton() const { return skeleton_; }
  kg::Vector2 Pivot(Joint j) const { return skeleton_.Pivot(j); }
  kg::Vector2 Tip(Joint j) const { return skeleton_.Tip(j); }
  float LineAngle(Joint j) const { return skeleton_.LineAngle(j); }

  // The joint that strikes for a clip's limb curve ("armR", "armL", "legR", "legL"): the hand
  // or the foot, whose pivot is the glove's or the shoe's centre; nullopt for another name.
  static std::optional<Joint> Striker(std::string_view limb);

  // Two-bone reach: the angles (upper, lower, as the limb's curves take them) that put the end
  // of a limb of lengths `upper` + `lower`, turning at `from` in a frame already turned by
  // `frame` degrees, on `target`; out of reach, the limb points straight at it. `bendForward`
  // puts the middle joint (knee) above the line, as a kick does; otherwise below (an elbow).
  static std::pair<float, float> Reach(kg::Vector2 from, float frame, float upper, float lower,
                                       kg::Vector2 target, bool bendForward);

 private:
  kg::motion::Skeleton skeleton_;
};

template <class Sample>
RigPose RigPose::Read(const Sample& sample) {
  RigPose p;
  auto get = [&](std::string_view name, float& out) {
    if (std::optional<float> v = sample(name)) out = *v;
  };
  get("root.x", p.rootX);
  get("root.y", p.rootY);
  get("root.rotation", p.root);
  get("spine.rotation", p.spine);
  get("chest.scale", p.chest);
  get("head.rotation", p.head);
  get("armL.rotation", p.armL);
  get("armR.rotation", p.armR);
  get("forearmL.rotation", p.forearmL);
  get("forearmR.rotation", p.forearmR);
  get("legL.rotation", p.legL);
  get("legR.rotation", p.legR);
  get("shinL.rotation", p.shinL);
  get("shinR.rotation", p.shinR);
  get("forearmL.reach", p.reachL);
  get("forearmR.reach", p.reachR);
  float grip = 0, face = 0, sideOn = 0;
  get("grip", grip);
  get("face", face);
  get("view.side", sideOn);
  p.sideOn = sideOn > 0.5f;
  p.grip = static_cast<int>(grip + 0.5f);
  p.face = static_cast<int>(face + 0.5f);
  return p;
}

}  // namespace content
