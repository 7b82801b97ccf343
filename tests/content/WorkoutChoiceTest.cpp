// [WorkoutChoice] on the real game scene: the trainee moves as the chosen exercise, whatever
// trigger the weight stage picks, and the machine stays the stage's.
#include <gtest/gtest.h>

#include <string>

#include "../gym/GameSceneFixture.h"
#include "gym/ExerciseBarController.h"
#include "gym/ExerciseContentController.h"
#include "gym/Exercises.h"
#include "gym/GymController.h"
#include "gym/PlayerController.h"
#include "platform/motion/Animator.h"

namespace kg::test {
namespace {

class WorkoutChoiceTest : public GameSceneFixture {
 protected:
  // Chooses entry `exercise` of the list as the bar's click does, then lets a frame pass.
  void Choose(Exercises exercise) {
    ExerciseBarController& bar = *ExerciseBarController::Instance;
    for (size_t i = 0; i < bar.exercises.size(); ++i)
      if (bar.exercises[i] && bar.exercises[i]->currentExercise == exercise)
        bar.lastSelectedExercise = static_cast<int>(i);
    bar.changeExercise();
    Frames(2);
  }
  std::string Clip() const { return PlayerController::Instance->anim->currentClip(); }
};

TEST_F(WorkoutChoiceTest, TheTraineeMovesAsTheChosenExerciseOnTheStagesMachine) {
  Open();
  Frames(2);
  ASSERT_NE(ExerciseBarController::Instance, nullptr);
  GymController* gym = GymController::Instance();
  const struct {
    Exercises exercise;
    const char* trigger;  // what the stage rule plays at weight level 1
    const char* clip;
  } cases[] = {
      {Exercises::Arm1, "Arm1", "ArmCurl"},      {Exercises::Arm2, "Arm1", "BarbellCurl"},
      {Exercises::Arm1, "Arm1", "ArmCurl"},      {Exercises::Arm3, "Arm3", "ArmPulldown"},
      {Exercises::Leg1, "Leg1", "Squat"},        {Exercises::Leg2, "Leg1", "LegPress"},
      {Exercises::Leg3, "Leg1", "Lunge"},        {Exercises::Leg1, "Leg1", "Squat"},
      {Exercises::Body1, "Body1", "BenchPress"},
  };
  for (const auto& c : cases) {
    Choose(c.exercise);
    EXPECT_EQ(PlayerController::Instance->lastAnim, c.trigger) << "the stage rule stays";
    EXPECT_EQ(Clip(), c.clip) << "chosen exercise " << static_cast<int>(c.exercise);
    if (c.exercise == Exercises::Arm2) {
      EXPECT_EQ(gym->lastMachine, gym->armMachines[0]) << "the first stage's machine, as before";
    }
  }
  // A tap replays the last trigger: the choice holds through it.
  Choose(Exercises::Leg3);
  PlayerController::Instance->playLastAnim();
  Frames(2);
  EXPECT_EQ(Clip(), "Lunge");
}

}  // namespace
}  // namespace kg::test
