#include "content/WorkoutChoice.h"

#include <string_view>

#include "gym/ExerciseBarController.h"
#include "gym/ExerciseContentController.h"
#include "gym/Exercises.h"
#include "platform/motion/Animator.h"

namespace content {

namespace {

// Which triggers the stage rule plays for each exercise, and the clips that can stand for it.
struct Group {
  const char* triggers[2];
  const char* clips[3];
};
constexpr Group kArms{{"Arm1", "Arm2"}, {"ArmCurl", "BarbellCurl", nullptr}};
constexpr Group kLegs{{"Leg1", nullptr}, {"Squat", "LegPress", "Lunge"}};

const Group* GroupOf(int exercise) {
  switch (static_cast<Exercises>(exercise)) {
    case Exercises::Arm1:
    case Exercises::Arm2:
      return &kArms;
    case Exercises::Leg1:
    case Exercises::Leg2:
    case Exercises::Leg3:
      return &kLegs;
    default:
      return nullptr;
  }
}

}  // namespace

const char* WorkoutChoice::ClipFor(int exercise) {
  switch (static_cast<Exercises>(exercise)) {
    case Exercises::Arm1:
      return "ArmCurl";
    case Exercises::Arm2:
      return "BarbellCurl";
    case Exercises::Leg1:
      return "Squat";
    case Exercises::Leg2:
      return "LegPress";
    case Exercises::Leg3:
      return "Lunge";
    default:
      return "";
  }
}

void WorkoutChoice::Update() {
  const ExerciseBarController* bar = ExerciseBarController::Instance;
  if (!anim || !bar) return;
  const int i = bar->lastSelectedExercise;
  if (i < 0 || i >= static_cast<int>(bar->exercises.size()) || !bar->exercises[i]) return;
  const int chosen = static_cast<int>(bar->exercises[static_cast<size_t>(i)]->currentExercise);
  if (chosen == shown_) return;
  shown_ = chosen;
  const Group* g = GroupOf(chosen);
  if (!g) return;
  const char* clip = ClipFor(chosen);
  for (const char* trigger : g->triggers)
    if (trigger) anim->SetTriggerClip(trigger, clip);
  // Already working out in this group with another of its clips: switch now.
  const std::string& now = anim->currentClip();
  for (const char* other : g->clips)
    if (other && now == other && now != clip) anim->Play(clip);
}

void WorkoutChoice::Inspect(kg::FieldVisitor& v) {
  v.Field("anim", anim);
}

}  // namespace content
