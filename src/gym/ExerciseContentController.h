#pragma once

#include <string>

#include "gym/Exercises.h"
#include "ui/ButtonController.h"

namespace kg {
class Image;
}

// One entry of the exercise list. Locked until bought once ("exercise" + index = 1), then
// selectable; a tap selects it, or opens the unlock popup while it is locked.
class ExerciseContentController : public ButtonController {
  KG_COMPONENT(ExerciseContentController)

 public:
  bool unlocked = false;  // scene value: free from the beginning
  float exerciseCost = 0;
  int exerciseIndex = 0;             // position in ExerciseBarController.exercises, set at start
  kg::Image* progressImg = nullptr;  // filled: 1 unlocked, 0 locked; its sprite marks selection
  std::string exerciseName;
  Exercises currentExercise = Exercises::Arm1;
  kg::Image* exerciseImg = nullptr;

  void interactExercise(bool isSelect);
  void setPos();
  void changeToUnlockedIcon();
  void unlockExercise();

  void Start() override;
  void Inspect(kg::FieldVisitor& v) override;

 private:
  void clickInteraction();
};
