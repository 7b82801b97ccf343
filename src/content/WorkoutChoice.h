#pragma once
// Shows the exercise the player chose in how the trainee moves and what he holds. The game
// picks the machine, and the trigger it plays, by the weight stage ("Arm1" or "Arm2" for both
// curls, "Leg1" for every leg exercise); this keeps that rule and points those triggers at the
// chosen exercise's own clip: the dumbbell curl or the barbell curl, the squat, the leg press
// or the lunge. A change of choice shows at once, without waiting for the next trigger.
#include "platform/scene/Component.h"

namespace kg {
class Animator;
}

namespace content {

class WorkoutChoice : public kg::Component {
  KG_COMPONENT(WorkoutChoice)
 public:
  kg::Animator* anim = nullptr;  // the trainee's; may be null (then nothing happens)

  // The clip that shows exercise `index` of the exercise list (gym/Exercises.h), or "" for one
  // the stage rule's own clip shows well enough.
  static const char* ClipFor(int exercise);

  void Update() override;
  void Inspect(kg::FieldVisitor& v) override;

 private:
  int shown_ = -1;
};

}  // namespace content
