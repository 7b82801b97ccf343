#pragma once
// The characters' motions as keyframed poses (platform/motion/Pose.h), baked into animator
// clips: the gym's workouts and the fight's guard, blows, reactions, knock-out and results.
// Every blow is aimed with the rig (FigureRig::Reach) at the point where its hit effect
// appears, so the glove or the foot is there at the impact event.
#include <string>
#include <vector>

#include "platform/base/Math.h"
#include "platform/motion/AnimationClip.h"

namespace kg {
class Animator;
}

namespace content {

// A fight clip and the trigger that plays it ("" for a clip only another clip starts).
struct TriggeredClip {
  kg::AnimationClip clip;
  std::string trigger;
};

// Where each blow's effect appears, in the striking fighter's space (world units, towards the
// other fighter along +x), and the height of the figure the blows are aimed for.
struct BlowTarget {
  const char* clip;
  const char* limb;  // "armR", "armL", "legR", "legL"
  kg::Vector2 point;
};
inline constexpr float kAimHeight = 1.9f;
inline constexpr float kHitReach = 1.0f;
inline constexpr BlowTarget kBlowTargets[] = {
    {"PunchRight", "armR", {kHitReach, 1.7f}},
    {"PunchLeft", "armL", {kHitReach, 1.7f}},
    {"PunchStomach", "armR", {kHitReach, 1.1f}},
    {"Kick", "legR", {kHitReach, 1.1f}},
    {"FinishChargePunch", "armR", {kHitReach, 1.6f}},
    {"FinishKick", "legR", {kHitReach, 1.6f}},
    {"FinishHurricaneKick", "legL", {kHitReach, 1.3f}},
    {"FinishPunchCombo", "armL", {kHitReach, 1.6f}},
};
// The impact time of a blow clip (the moment its hit event fires).
float ImpactTime(const std::string& clip);

// The workouts, by their triggers ("Arm1" curl, "Arm2" barbell curl, "Arm3" cable pull-down,
// "Leg1" squat, "Body1" bench press, "Body2" dumbbell press) plus "Idle", the default.
std::vector<TriggeredClip> WorkoutClips();
void AddWorkoutClips(kg::Animator* anim);

// The event functions the fight's clips name, by the "Type.operation" they reach: the clips
// fire them and Arena.cpp connects them, so both sides read the names from here.
inline constexpr const char* kHitEnemy = "PlayerFightController.hitEnemy";
inline constexpr const char* kDoneHitting = "PlayerFightController.doneHitting";
inline constexpr const char* kDoneStun = "PlayerFightController.doneStun";
inline constexpr const char* kShowStunnedStar = "PlayerFightController.ShowStunnedStar";
inline constexpr const char* kLastHitSlowMotion = "ClientFightController.lastHitSlowMotion";
inline constexpr const char* kShowPowerPunchEffect = "ClientFightController.ShowPowerPunchEffect";
inline constexpr const char* kShowFinishKickEffect = "ClientFightController.ShowFinishKickEffect";
inline constexpr const char* kShowPostEffect2 = "ClientFightController.ShowPowerPunchPostEffect2";
// A clip's last event starts the clip that holds the pose (a knock-out stays down).
inline constexpr const char* kPlay = "Animator.Play";

// The fight's clips. Event functions are named, not connected (Arena.cpp connects them).
std::vector<TriggeredClip> FighterClips(bool withFinishers);
// The guard alone, for the figures that only stand and wait (presentation cards).
kg::AnimationClip GuardClip();
// The winner on the result screen, seen from the front (the figure's view must be Front):
// both fists up beside his head, a little hop.
kg::AnimationClip WinCloseUpClip();

}  // namespace content
