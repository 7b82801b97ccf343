#include "content/FigureRig.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace content {

namespace {

using kg::Vector2;
using kg::motion::Bone;

constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;

// Half the distance between the hips and the shoulders seen from the front, at build 1; side
// on they nearly meet.
constexpr float kHipX = 0.055f, kShoulderX = 0.135f;
constexpr float kSideHipX = 0.01f, kSideShoulderX = 0.02f;

}  // namespace

FigureRig::FigureRig() {
  // Added in the order of the enum, parents first; drawOrder is left to the painter, which
  // knows near from far for the view.
  auto add = [this](const char* name, int parent, Vector2 pivot, float rest, float length) {
    skeleton_.Add(Bone{name, parent, pivot, rest, length, 0});
  };
  add("ground", -1, {0, 0}, 0, 0);
  add("pelvis", Ground, {0, kHip}, 0, 0);
  add("spine", Pelvis, {0, 0}, 180, kSpine);
  add("head", Spine, {0, kSpine}, 180, kNeck);
  add("thighR", Pelvis, {-kHipX, 0}, 0, kThigh);
  add("shinR", ThighR, {0, -kThigh}, 0, kShin);
  add("footR", ShinR, {0, -kShin}, 90, 0.05f);
  add("thighL", Pelvis, {kHipX, 0}, 0, kThigh);
  add("shinL", ThighL, {0, -kThigh}, 0, kShin);
  add("footL", ShinL, {0, -kShin}, 90, 0.05f);
  add("upperArmR", Spine, {-kShoulderX, kSpine - kShoulderDrop}, 0, kUpperArm);
  add("forearmR", UpperArmR, {0, -kUpperArm}, 0, kForearm);
  add("handR", ForearmR, {0, -kForearm}, 0, 0);
  add("upperArmL", Spine, {kShoulderX, kSpine - kShoulderDrop}, 0, kUpperArm);
  add("forearmL", UpperArmL, {0, -kUpperArm}, 0, kForearm);
  add("handL", ForearmL, {0, -kForearm}, 0, 0);
}

void FigureRig::Pose(const RigPose& p, bool side, float build) {
  build = std::clamp(build, 0.5f, 2.0f);
  kg::motion::Skeleton& s = skeleton_;
  s.SetOffset(Ground, {p.rootX, p.rootY});
  s.SetAngle(Ground, p.root);
  s.SetAngle(Spine, p.spine);
  s.SetAngle(Head, p.head);
  // Offsets move the joints from the pivots written above to this build's and view's.
  const float hip = side ? kSideHipX : kHipX * build;
  const float shoulder = (side ? kSideShoulderX : kShoulderX * build) * p.chest;
  s.SetOffset(ThighR, {kHipX - hip, 0});
  s.SetOffset(ThighL, {hip - kHipX, 0});
  s.SetOffset(UpperArmR, {kShoulderX - shoulder, 0});
  s.SetOffset(UpperArmL, {shoulder - kShoulderX, 0});
  s.SetAngle(ThighR, p.legR);
  s.SetAngle(ShinR, p.shinR);
  s.SetAngle(ThighL, p.legL);
  s.SetAngle(ShinL, p.shinL);
  s.SetAngle(UpperArmR, p.armR);
  s.SetAngle(ForearmR, p.forearmR);
  s.SetAngle(UpperArmL, p.armL);
  s.SetAngle(ForearmL, p.forearmL);
  s.SetOffset(HandR, {0, kForearm * (1 - p.reachR)});
  s.SetOffset(HandL, {0, kForearm * (1 - p.reachL)});
}

std::optional<FigureRig::Joint> FigureRig::Striker(std::string_view limb) {
  if (limb == "armR") return HandR;
  if (limb == "armL") return HandL;
  if (limb == "legR") return FootR;
  if (limb == "legL") return FootL;
  return std::nullopt;
}

std::pair<float, float> FigureRig::Reach(Vector2 from, float frame, float upper, float lower,
                                         Vector2 target, bool bendForward) {
  const Vector2 d = target - from;
  const float dist = std::max(std::hypot(d.x, d.y), 1e-4f);
  // A bone at frame angle a points along (sin a, -cos a).
  const float toward = std::atan2(d.x, -d.y) * kDegrees;
  const float reach = std::min(dist, (upper + lower) * 0.9999f);
  const float cosA = (upper * upper + reach * reach - lower * lower) / (2 * upper * reach);
  const float cosB = (upper * upper + lower * lower - reach * reach) / (2 * upper * lower);
  const float a = std::acos(std::clamp(cosA, -1.0f, 1.0f)) * kDegrees;
  const float bend = 180 - std::acos(std::clamp(cosB, -1.0f, 1.0f)) * kDegrees;
  // Facing +x with the limb forward, the joint above the line is the one turned further on.
  const float sign = bendForward ? 1.0f : -1.0f;
  const float first = toward + sign * a - frame;
  return {first, -sign * bend};
}

}  // namespace content
