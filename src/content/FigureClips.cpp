#include "content/FigureClips.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "content/FigureRig.h"
#include "fight/HitInfo.h"
#include "platform/motion/Animator.h"
#include "platform/motion/Pose.h"

namespace content {

namespace {

using kg::Ease;
using kg::motion::JointValue;
using kg::motion::KeyPose;
using kg::motion::PoseClip;
using Values = std::vector<JointValue>;

constexpr float kBlowImpact = 0.3f, kKickImpact = 0.35f;
// Lying on the bench: the pad's height, and how far his feet are moved so that he lies centred
// on his spot (figure heights).
constexpr float kBenchHeight = 0.36f, kBenchShift = 0.6f;
constexpr float kFinisherLength = 1.2f, kAskSlowMotion = 0.55f, kFinisherImpact = 0.68f;

kg::AnimationEvent Event(float time, const char* function, int hit = 0, std::string clip = {}) {
  return kg::AnimationEvent{time, function, hit, std::move(clip)};
}

// The fighter's guard, side on facing +x: the rear (near, right) glove by the chin, the lead
// (far, left) glove forward, the front foot ahead.
RigPose Guard() {
  RigPose p;
  p.armR = 40, p.forearmR = 130, p.armL = 55, p.forearmL = 95;
  p.legR = -14, p.shinR = 6, p.legL = 14, p.shinL = -6;
  p.spine = -5, p.head = -4;
  return p;
}

Values ValuesOf(const RigPose& p) {
  return {{"root.x", p.rootX},
          {"root.y", p.rootY},
          {"root.rotation", p.root},
          {"spine.rotation", p.spine},
          {"head.rotation", p.head},
          {"armR.rotation", p.armR},
          {"forearmR.rotation", p.forearmR},
          {"armL.rotation", p.armL},
          {"forearmL.rotation", p.forearmL},
          {"legR.rotation", p.legR},
          {"shinR.rotation", p.shinR},
          {"legL.rotation", p.legL},
          {"shinL.rotation", p.shinL},
          {"face", static_cast<float>(p.face)}};
}

KeyPose Key(float time, const RigPose& p, Ease ease = Ease::InOutSine) {
  return KeyPose{time, ease, ValuesOf(p)};
}

// The pose `base` with the striking limb turned so its glove or shoe is on `target` (figure
// heights); the glove's centre stops one glove radius short, its face on the point.
RigPose Aim(RigPose base, const std::string& limb, kg::Vector2 target) {
  const bool arm = limb.rfind("arm", 0) == 0;
  const bool right = limb.back() == 'R';
  const FigureRig::Joint from = arm ? (right ? FigureRig::UpperArmR : FigureRig::UpperArmL)
                                    : (right ? FigureRig::ThighR : FigureRig::ThighL);
  const float upper = arm ? FigureRig::kUpperArm : FigureRig::kThigh;
  const float lower = arm ? FigureRig::kForearm : FigureRig::kShin;
  const kg::Vector2 at{target.x - (arm ? FigureRig::kGloveRadius : 0.03f), target.y};
  FigureRig rig;
  // Out of reach from where he stands, he steps in until the limb lands with a little bend.
  for (int i = 0; i < 8; ++i) {
    rig.Pose(base, true, 1);
    const kg::Vector2 d = at - rig.Pivot(from);
    const float dist = std::hypot(d.x, d.y), most = (upper + lower) * 0.97f;
    if (dist <= most) break;
    base.rootX += std::sqrt(dist * dist - std::min(d.y * d.y, most * most)) -
                  std::sqrt(std::max(0.0f, most * most - d.y * d.y));
  }
  const float frame = rig.skeleton().FrameAngle(arm ? FigureRig::Spine : FigureRig::Pelvis);
  const auto [first, second] = FigureRig::Reach(rig.Pivot(from), frame, upper, lower, at, !arm);
  if (arm) {
    (right ? base.armR : base.armL) = first;
    (right ? base.forearmR : base.forearmL) = second;
  } else {
    (right ? base.legR : base.legL) = first;
    (right ? base.shinR : base.shinL) = second;
  }
  return base;
}

const BlowTarget& TargetOf(const std::string& clip) {
  for (const BlowTarget& t : kBlowTargets)
    if (clip == t.clip) return t;
  throw std::invalid_argument("FigureClips: no blow target for clip \"" + clip + "\"");
}

kg::Vector2 InFigure(kg::Vector2 world) {
  return {world.x / kAimHeight, world.y / kAimHeight};
}

// A blow: a short chamber, the strike (accelerating into the target), a little follow-through
// past it, and back to the guard by the clip's end.
TriggeredClip Blow(const std::string& name, float length, float impact, HitInfo hit) {
  const BlowTarget& t = TargetOf(name);
  const std::string limb = t.limb;
  const bool kick = limb[0] == 'l';
  RigPose chamber = Guard();
  chamber.face = 1;
  chamber.spine = kick ? 6 : 2;
  RigPose strike = Guard();
  strike.face = 1;
  strike.rootX = kick ? 0.05f : 0.1f;
  strike.spine = kick ? 14 : -16;
  strike.head = kick ? -8 : 4;
  if (kick) {
    chamber.legR = 70, chamber.shinR = -110;  // the knee comes up first
    strike.legL = 4, strike.shinL = 0;
    strike.armR = 25, strike.forearmR = 120;  // the guard drops a little to balance
  } else if (limb == "armR") {
    chamber.armR = 30, chamber.forearmR = 140;
  } else {
    chamber.armL = 45, chamber.forearmL = 110;
  }
  strike = Aim(strike, limb, InFigure(t.point));
  RigPose through = strike;
  through.spine += kick ? 2 : -3;
  through.rootX += 0.01f;
  PoseClip pose(name, length, false,
                {Key(0, Guard()), Key(impact * 0.4f, chamber), Key(impact, strike, Ease::InQuad),
                 Key(std::min(length, impact + 0.07f), through, Ease::OutQuad),
                 Key(length, Guard(), Ease::InOutSine)});
  kg::AnimationClip c = pose.Bake();
  c.events = {Event(impact, kHitEnemy, static_cast<int>(hit)), Event(length, kDoneHitting)};
  return {std::move(c), name};
}

// A finishing move: a big wind-up, slow motion asked for just before the impact (it starts
// 0.1 s later and so covers the impact), the effect, the power blow, then the recovery.
TriggeredClip Finisher(const std::string& name, HitInfo hit, const char* effect) {
  const BlowTarget& t = TargetOf(name);
  const std::string limb = t.limb;
  const bool kick = limb[0] == 'l';
  RigPose wind = Guard();
  wind.face = 1;
  wind.rootX = -0.03f;
  wind.spine = kick ? 10 : 14;
  if (kick) {
    (limb == "legR" ? wind.legR : wind.legL) = 85;
    (limb == "legR" ? wind.shinR : wind.shinL) = -120;
    wind.rootY = 0.03f;
  } else {
    (limb == "armR" ? wind.armR : wind.armL) = -20;
    (limb == "armR" ? wind.forearmR : wind.forearmL) = 110;
  }
  RigPose strike = Guard();
  strike.face = 1;
  strike.rootX = kick ? 0.06f : 0.12f;
  strike.rootY = kick ? 0.04f : 0;
  strike.spine = kick ? 18 : -20;
  if (kick) {
    (limb == "legR" ? strike.legL : strike.legR) = 0;
    strike.armR = 60, strike.forearmR = 100, strike.armL = 20, strike.forearmL = 90;
  }
  strike = Aim(strike, limb, InFigure(t.point));
  RigPose through = strike;
  through.spine += kick ? 3 : -4;
  PoseClip pose(
      name, kFinisherLength, false,
      {Key(0, Guard()), Key(0.5f, wind, Ease::OutQuad), Key(kFinisherImpact, strike, Ease::InCubic),
       Key(0.8f, through, Ease::OutQuad), Key(kFinisherLength, Guard())});
  kg::AnimationClip c = pose.Bake();
  c.events = {Event(kAskSlowMotion, kLastHitSlowMotion, static_cast<int>(hit)),
              Event(kFinisherImpact, effect),
              Event(kFinisherImpact, kHitEnemy, static_cast<int>(hit)),
              Event(kFinisherLength, kDoneHitting)};
  return {std::move(c), name};
}

// A hit taken: the part snaps away from the blow, the face winces, and he comes back to guard.
TriggeredClip Reaction(const std::string& name, bool stomach, float head) {
  RigPose hit = Guard();
  hit.face = 2;
  hit.rootX = -0.03f;
  if (stomach) {
    hit.spine = -26, hit.head = -12;
    hit.armR = 15, hit.forearmR = 95, hit.armL = 25, hit.forearmL = 80;
    hit.shinR = 14, hit.shinL = -2;
  } else {
    hit.head = head, hit.spine = 10;
    hit.armL = 35, hit.forearmL = 120;
  }
  PoseClip pose(
      name, 0.4f, false,
      {Key(0, Guard()), Key(0.08f, hit, Ease::OutQuad), Key(0.4f, Guard(), Ease::InOutSine)});
  kg::AnimationClip c = pose.Bake();
  c.events = {Event(0.4f, kDoneStun)};
  return {std::move(c), name};
}

// Flat on his back, knees up. He lands with his hips about where he stood (his feet slid
// out under him as he went over), so the fighter knocked back from the ring's camera side still
// lies in its picture.
RigPose Down(float head) {
  RigPose p;
  p.face = 3;
  p.root = 90, p.rootX = 0.55f;
  p.head = head;
  p.armR = 150, p.forearmR = 30, p.armL = 120, p.forearmL = 40;
  p.legR = 72, p.shinR = -112, p.legL = 52, p.shinL = -86;
  return p;
}

// Knocked out: a stagger back, the fall (faster as it goes), one bounce on the canvas.
TriggeredClip KnockOut(const std::string& name, float head) {
  RigPose stagger = Guard();
  stagger.face = 3;
  stagger.rootX = -0.05f, stagger.spine = 16, stagger.head = 28;
  stagger.armR = 70, stagger.forearmR = 60, stagger.armL = 80, stagger.forearmL = 50;
  RigPose bounce = Down(head);
  bounce.root = 83, bounce.rootY = 0.02f;
  PoseClip pose(
      name, 0.8f, false,
      {Key(0, Guard()), Key(0.15f, stagger, Ease::OutQuad), Key(0.5f, Down(head), Ease::InQuad),
       Key(0.62f, bounce, Ease::OutQuad), Key(0.74f, Down(head), Ease::InQuad)});
  kg::AnimationClip c = pose.Bake();
  c.events = {Event(0.5f, kShowStunnedStar), Event(0.8f, kPlay, 0, "KnockedOut")};
  return {std::move(c), name};
}

// Arms up for the win, side on as the ring shows him: the far glove straight up behind the
// head, the near one pumped forward at chin height. The near arm is drawn over the head, so
// its elbow stays low and the fist well ahead of the face: raised higher, the upper arm would
// run under the chin and a thick build's arm would cover it.
RigPose ArmsUp(float pump) {
  RigPose p;
  p.face = 4;
  p.armR = 58 - pump, p.forearmR = 88 + pump * 2, p.armL = 172, p.forearmL = 4;
  p.legR = -6, p.legL = 8;
  return p;
}

// The result screen's close-up faces the player: both fists up in a V beside the head.
RigPose ArmsUpFront(float pump) {
  RigPose p;
  p.face = 4;
  p.armR = -140 + pump, p.forearmR = -25 - pump, p.armL = 140 - pump, p.forearmL = 25 + pump;
  p.legR = -3, p.legL = 3;
  return p;
}

}  // namespace

float ImpactTime(const std::string& clip) {
  const std::string_view name = TargetOf(clip).clip;
  if (name.rfind("Finish", 0) == 0) return kFinisherImpact;
  return name == "Kick" ? kKickImpact : kBlowImpact;
}

kg::AnimationClip WinCloseUpClip() {
  RigPose jump = ArmsUpFront(8);
  jump.rootY = 0.03f;
  return PoseClip("WinCloseUp", 1, true,
                  {Key(0, ArmsUpFront(0)), Key(0.5f, jump, Ease::OutQuad),
                   Key(1, ArmsUpFront(0), Ease::InQuad)})
      .Bake();
}

kg::AnimationClip GuardClip() {
  RigPose up = Guard();
  up.rootY = 0.012f;
  up.armR += 4, up.armL += 4;
  return PoseClip("Guard", 1.2f, true, {Key(0, Guard()), Key(0.6f, up), Key(1.2f, Guard())}).Bake();
}

std::vector<TriggeredClip> FighterClips(bool withFinishers) {
  std::vector<TriggeredClip> out;
  kg::AnimationClip idle = GuardClip();
  idle.name = "Idle";
  out.push_back({std::move(idle), ""});
  out.push_back(Blow("PunchRight", 0.6f, kBlowImpact, HitInfo::RightPunch));
  out.push_back(Blow("PunchLeft", 0.6f, kBlowImpact, HitInfo::LeftPunch));
  out.push_back(Blow("Kick", 0.7f, kKickImpact, HitInfo::Kick));
  out.push_back(Blow("PunchStomach", 0.6f, kBlowImpact, HitInfo::StomachPunch));
  if (withFinishers) {
    out.push_back(Finisher("FinishChargePunch", HitInfo::PowerPunch, kShowPowerPunchEffect));
    out.push_back(Finisher("FinishKick", HitInfo::ChapaKick, kShowFinishKickEffect));
    out.push_back(Finisher("FinishHurricaneKick", HitInfo::HurricaneKick, kShowPostEffect2));
    out.push_back(Finisher("FinishPunchCombo", HitInfo::PowerPunch, kShowPowerPunchEffect));
  }
  out.push_back(Reaction("GetHitHeadLeft", false, 26));
  out.push_back(Reaction("GetHitHeadRight", false, 18));
  out.push_back(Reaction("GetHitStomach", true, 0));
  out.push_back(KnockOut("KnockHead", -30));
  out.push_back(KnockOut("KnockStomach", 20));
  RigPose still = Down(-10), breath = Down(-6);
  breath.rootY = 0.004f;
  out.push_back(
      {PoseClip("KnockedOut", 1, true, {Key(0, still), Key(0.5f, breath), Key(1, still)}).Bake(),
       ""});
  RigPose hop = ArmsUp(0);
  hop.rootY = 0.05f;
  out.push_back(
      {PoseClip("Win", 1.5f, false,
                {Key(0, Guard()), Key(0.35f, hop, Ease::OutBack),
                 Key(0.6f, ArmsUp(0), Ease::OutQuad), Key(1.1f, ArmsUp(6)), Key(1.5f, Guard())})
           .Bake(),
       "Win"});
  RigPose jump = ArmsUp(7);
  jump.rootY = 0.04f;
  out.push_back({PoseClip("WinResult", 1, true,
                          {Key(0, ArmsUp(0)), Key(0.5f, jump, Ease::OutQuad),
                           Key(1, ArmsUp(0), Ease::InQuad)})
                     .Bake(),
                 "WinResult"});
  RigPose slump;
  slump.face = 5;
  slump.spine = -16, slump.head = -20;
  slump.armR = 10, slump.forearmR = 12, slump.armL = 16, slump.forearmL = 8;
  slump.legR = -4, slump.shinR = 6, slump.legL = 6, slump.shinL = -2;
  RigPose sigh = slump;
  sigh.spine = -20, sigh.head = -24, sigh.rootY = -0.008f;
  out.push_back(
      {PoseClip("LoseResult", 2, true, {Key(0, slump), Key(1, sigh), Key(2, slump)}).Bake(),
       "LoseResult"});
  return out;
}

namespace {

// A repetition takes 3 s of clip time at speed 1: from the rest pose to the effort at 1.5 s and
// back, slowing into both ends as a lifter does.
// `half` is the pose at a quarter and three quarters of the way (or, with `otherHalf`, only at
// the quarter, `otherHalf` at three quarters: one side, then the other).
TriggeredClip Workout(const std::string& name, const std::string& trigger, Values rest,
                      Values effort, Values half = {}, Values otherHalf = {}) {
  std::vector<KeyPose> keys{{0, Ease::InOutSine, rest}};
  if (!half.empty()) keys.push_back({0.75f, Ease::InOutSine, half});
  keys.push_back({1.5f, Ease::InOutSine, std::move(effort)});
  if (!otherHalf.empty())
    keys.push_back({2.25f, Ease::InOutSine, std::move(otherHalf)});
  else if (!half.empty())
    keys.push_back({2.25f, Ease::InOutSine, half});
  keys.push_back({3, Ease::InOutSine, std::move(rest)});
  return {PoseClip(name, 3, true, std::move(keys)).Bake(), trigger};
}

// The same values with root.y set so the lower ankle stands where a standing man's does: a
// seated pose raises or sinks the whole figure with its legs, and this keeps his shoes (and so
// his contact shadow) on the floor through the repetition.
Values Planted(Values v) {
  const RigPose pose = RigPose::Read([&v](std::string_view name) -> std::optional<float> {
    for (const JointValue& j : v)
      if (j.joint == name) return j.value;
    return std::nullopt;
  });
  FigureRig rig;
  rig.Pose(RigPose{}, false, 1);
  const float standing = rig.Pivot(FigureRig::FootR).y;
  rig.Pose(pose, pose.sideOn, 1);
  const float lowest = std::min(rig.Pivot(FigureRig::FootR).y, rig.Pivot(FigureRig::FootL).y);
  const float rootY = pose.rootY + standing - lowest;
  auto at =
      std::find_if(v.begin(), v.end(), [](const JointValue& j) { return j.joint == "root.y"; });
  if (at == v.end())
    v.push_back({"root.y", rootY});
  else
    at->value = rootY;
  return v;
}

// A repetition whose legs bend under him, through `poses` at even steps of its 3 s (the first
// again at the end): every pose planted, with one more half way between each two whose joints
// are their mean (so, arriving with InSine and leaving with OutSine, they move exactly as one
// InOutSine would) and whose height keeps his shoes on the floor there too.
TriggeredClip PlantedWorkout(const std::string& name, const std::string& trigger,
                             std::vector<Values> poses) {
  poses.push_back(poses.front());
  const float step = 3.0f / static_cast<float>(poses.size() - 1);
  std::vector<KeyPose> keys{{0, Ease::InOutSine, Planted(poses.front())}};
  for (size_t i = 1; i < poses.size(); ++i) {
    Values half;
    for (const JointValue& a : poses[i - 1])
      for (const JointValue& b : poses[i])
        if (a.joint == b.joint)
          half.push_back({a.joint, a.joint == "face" || a.joint == "grip"
                                       ? b.value
                                       : (a.value + b.value) / 2});
    const float at = step * static_cast<float>(i);
    keys.push_back({at - step / 2, Ease::InSine, Planted(half)});
    keys.push_back({at, Ease::OutSine, Planted(poses[i])});
  }
  return {PoseClip(name, 3, true, std::move(keys)).Bake(), trigger};
}

}  // namespace

std::vector<TriggeredClip> WorkoutClips() {
  std::vector<TriggeredClip> out;
  out.push_back(
      {PoseClip(
           "Idle", 2, true,
           {{0, Ease::InOutSine, {{"chest.scale", 1}, {"armR.rotation", -6}, {"armL.rotation", 6}}},
            {1,
             Ease::InOutSine,
             {{"chest.scale", 1.03f}, {"armR.rotation", -8}, {"armL.rotation", 8}}},
            {2,
             Ease::InOutSine,
             {{"chest.scale", 1}, {"armR.rotation", -6}, {"armL.rotation", 6}}}})
           .Bake(),
       ""});
  // Dumbbell curl: upper arms still at the sides, one fist and then the other comes up to the
  // shoulder (seen from the front the forearm folds up past the elbow).
  out.push_back(Workout("ArmCurl", "Arm1",
                        {{"grip", 1},
                         {"armR.rotation", -8},
                         {"armL.rotation", 8},
                         {"forearmR.reach", 1},
                         {"forearmL.reach", 1},
                         {"face", 0}},
                        {{"grip", 1},
                         {"armR.rotation", -14},
                         {"armL.rotation", 8},
                         {"forearmR.reach", -0.85f},
                         {"forearmL.reach", 1},
                         {"face", 1}},
                        {{"forearmR.reach", 0.1f}, {"forearmL.reach", 1}}));
  // Barbell curl: both fists together, the bar from the thighs to the chest.
  out.push_back(Workout("BarbellCurl", "Arm2",
                        {{"grip", 2},
                         {"armR.rotation", 6},
                         {"armL.rotation", -6},
                         {"forearmR.reach", 1},
                         {"forearmL.reach", 1},
                         {"face", 0},
                         {"chest.scale", 1}},
                        {{"grip", 2},
                         {"armR.rotation", 2},
                         {"armL.rotation", -2},
                         {"forearmR.reach", -0.8f},
                         {"forearmL.reach", -0.8f},
                         {"face", 1},
                         {"chest.scale", 1.05f}}));
  // Pull-down: the cable's bar from overhead to the shoulders, elbows bending out and down.
  out.push_back(Workout("ArmPulldown", "Arm3",
                        {{"grip", 3},
                         {"armR.rotation", -168},
                         {"armL.rotation", 168},
                         {"forearmR.rotation", 8},
                         {"forearmL.rotation", -8},
                         {"face", 0}},
                        {{"grip", 3},
                         {"armR.rotation", -85},
                         {"armL.rotation", 85},
                         {"forearmR.rotation", -95},
                         {"forearmL.rotation", 95},
                         {"face", 1},
                         {"spine.rotation", 0}}));
  // Squat: the bar across the back of the shoulders, hips down, knees out over the feet.
  out.push_back(PlantedWorkout("Squat", "Leg1",
                               {{{"grip", 4},
                                 {"root.y", 0},
                                 {"legR.rotation", 0},
                                 {"legL.rotation", 0},
                                 {"shinR.rotation", 0},
                                 {"shinL.rotation", 0},
                                 {"armR.rotation", -62},
                                 {"armL.rotation", 62},
                                 {"forearmR.rotation", -112},
                                 {"forearmL.rotation", 112},
                                 {"face", 0}},
                                {{"grip", 4},
                                 {"root.y", -0.16f},
                                 {"legR.rotation", -52},
                                 {"legL.rotation", 52},
                                 {"shinR.rotation", 98},
                                 {"shinL.rotation", -98},
                                 {"armR.rotation", -62},
                                 {"armL.rotation", 62},
                                 {"forearmR.rotation", -112},
                                 {"forearmL.rotation", 112},
                                 {"face", 1}}}));
  // Leg press on the sled, seen from the front: seated low, the knees come up to the chest and
  // the legs drive out again, hands on the seat's handles; his shoes stay on the sled's foot
  // plate at the floor, so he sinks into the seat as the knees come up. The stage rule plays the
  // squat's trigger for it (WorkoutChoice points that trigger here).
  out.push_back(PlantedWorkout("LegPress", "",
                               {{{"root.y", -0.2f},
                                 {"legR.rotation", -62},
                                 {"legL.rotation", 62},
                                 {"shinR.rotation", 50},
                                 {"shinL.rotation", -50},
                                 {"armR.rotation", -25},
                                 {"armL.rotation", 25},
                                 {"forearmR.rotation", 10},
                                 {"forearmL.rotation", -10},
                                 {"face", 1}},
                                {{"root.y", -0.2f},
                                 {"legR.rotation", -118},
                                 {"legL.rotation", 118},
                                 {"shinR.rotation", 120},
                                 {"shinL.rotation", -120},
                                 {"armR.rotation", -25},
                                 {"armL.rotation", 25},
                                 {"forearmR.rotation", 10},
                                 {"forearmL.rotation", -10},
                                 {"face", 0}}}));
  // Lunge, seen from the front: a dumbbell in each hand, a wide step and the hips sinking over
  // one bending knee, the other leg straight out to the side, then the other way; both shoes
  // stay on the floor.
  out.push_back(PlantedWorkout("Lunge", "",
                               {{{"grip", 1},
                                 {"root.y", 0},
                                 {"legR.rotation", 0},
                                 {"shinR.rotation", 0},
                                 {"legL.rotation", 0},
                                 {"shinL.rotation", 0},
                                 {"armR.rotation", -4},
                                 {"armL.rotation", 4},
                                 {"face", 0}},
                                {{"grip", 1},
                                 {"legR.rotation", -48},
                                 {"shinR.rotation", 100},
                                 {"legL.rotation", 50},
                                 {"shinL.rotation", 0},
                                 {"armR.rotation", -4},
                                 {"armL.rotation", 4},
                                 {"face", 1}},
                                {{"grip", 1},
                                 {"root.y", 0},
                                 {"legR.rotation", 0},
                                 {"shinR.rotation", 0},
                                 {"legL.rotation", 0},
                                 {"shinL.rotation", 0},
                                 {"armR.rotation", -4},
                                 {"armL.rotation", 4},
                                 {"face", 0}},
                                {{"grip", 1},
                                 {"legL.rotation", 48},
                                 {"shinL.rotation", -100},
                                 {"legR.rotation", -50},
                                 {"shinR.rotation", 0},
                                 {"armR.rotation", -4},
                                 {"armL.rotation", 4},
                                 {"face", 1}}}));
  // Bench press, seen side on along the bench: on his back, knees bent over its end and shoes
  // on the floor, the bar lowered to the chest (elbows down below the bench's edge) and
  // pressed straight up. Body1 pushes a barbell, Body2 (the stage rule's other turn) a pair of
  // dumbbells, lowered a little wider.
  auto bench = [](float grip, float lowArm, float lowForearm) {
    auto lying = [grip](float arm, float forearm, float face) {
      return Values{{"view.side", 1},
                    {"grip", grip},
                    {"root.rotation", 90},
                    {"root.x", kBenchShift},
                    {"root.y", kBenchHeight},
                    {"legR.rotation", -26},
                    {"legL.rotation", -20},
                    {"shinR.rotation", -64},
                    {"shinL.rotation", -72},
                    {"armR.rotation", arm},
                    {"armL.rotation", arm},
                    {"forearmR.rotation", forearm},
                    {"forearmL.rotation", forearm},
                    {"head.rotation", -6},
                    {"face", face}};
    };
    return std::pair{lying(lowArm, lowForearm, 0), lying(88, 4, 1)};
  };
  {
    auto [low, up] = bench(2, -62, 150);
    out.push_back(Workout("BenchPress", "Body1", std::move(low), std::move(up)));
  }
  {
    auto [low, up] = bench(1, -78, 160);
    out.push_back(Workout("DumbbellPress", "Body2", std::move(low), std::move(up)));
  }
  return out;
}

void AddWorkoutClips(kg::Animator* anim) {
  for (TriggeredClip& c : WorkoutClips()) anim->AddClip(std::move(c.clip), c.trigger);
  anim->SetDefaultClip("Idle");
}

}  // namespace content
