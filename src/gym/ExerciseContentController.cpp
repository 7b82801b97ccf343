/*
 * Handles one entry of the exercise list, from a tap to its selection or unlocking. A tap lands in
 * clickInteraction, which hands a locked entry to the bar's popup and an unlocked one to the bar's
 * selection and scrolling. unlockExercise marks the entry as unlocked, stores that and moves it
 * behind the entries placed before it. That place comes from the bar's amountUnlockedExercise, a
 * count the entries share, so without a bar the row stays as it is.
 */
#include "gym/ExerciseContentController.h"

#include <algorithm>
#include <string>

#include "frame/Implementation.h"
#include "frame/SaveKeys.h"
#include "gym/ExerciseBarController.h"
#include "gym/GameUIManager.h"
#include "gym/PlayerController.h"
#include "gym/TutorialSteps.h"
#include "platform/base/FieldVisitor.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Widgets.h"

namespace {

// A number cast into the enum that matches no case gives "?".
constexpr std::string_view ExerciseName(Exercises e) {
  switch (e) {
    case Exercises::Arm1:
      return "Arm1";
    case Exercises::Arm2:
      return "Arm2";
    case Exercises::Arm3:
      return "Arm3";
    case Exercises::Leg1:
      return "Leg1";
    case Exercises::Leg2:
      return "Leg2";
    case Exercises::Leg3:
      return "Leg3";
    case Exercises::Body1:
      return "Body1";
    case Exercises::ComingSoon:
      return "ComingSoon";
  }
  return "?";
}

// The engine moves a child only to the end, so the new order is built by sending every child
// to the end in turn.
void MoveToSibling(kg::GameObject* go, size_t index) {
  kg::GameObject* parent = go->parent();
  if (!parent) return;
  // Works on a copy, because SetAsLastSibling below reorders the parent's children while the loop
  // runs.
  std::vector<kg::GameObject*> order = parent->children();
  order.erase(std::find(order.begin(), order.end(), go));
  // The index counts places after go is taken out: moving D to 1 in A B C D gives A D B C. An
  // index past the end means the last place.
  order.insert(order.begin() + static_cast<std::ptrdiff_t>(std::min(index, order.size())), go);
  for (kg::GameObject* child : order) child->SetAsLastSibling();
  // No layout group here: the row is laid out by sibling order by hand.
  for (size_t i = 0; i < order.size(); ++i) {
    const kg::Vector3 p = order[i]->transform().localPosition();
    order[i]->transform().SetLocalPosition(
        {ExerciseBarController::SlotX(static_cast<int>(i)), p.y, p.z});
  }
}

}  // namespace

void ExerciseContentController::Start() {
  OnClick([this] { clickInteraction(); });
}

void ExerciseContentController::interactExercise(bool isSelect) {
  if (GameUIManager* hud = GameUIManager::Instance) {
    if (imgButton) imgButton->sprite = isSelect ? hud->exSelected : hud->exUnselected;
    if (progressImg) progressImg->sprite = isSelect ? hud->exBGSelected : hud->exBGUnselected;
  }
  if (isSelect && PlayerController::Instance)
    PlayerController::Instance->PlayWorkoutAnim(currentExercise);
}

void ExerciseContentController::setPos() {
  ExerciseBarController* bar = ExerciseBarController::Instance;
  if (!bar) return;
  // The count before the increment is the first slot behind the unlocked entries: with two placed,
  // this one takes slot 2 and the count becomes 3.
  MoveToSibling(gameObject(), static_cast<size_t>(bar->amountUnlockedExercise));
  ++bar->amountUnlockedExercise;
}

void ExerciseContentController::changeToUnlockedIcon() {
  if (exerciseImg && ExerciseBarController::Instance)
    exerciseImg->sprite = ExerciseBarController::Instance->ColoredSprite(exerciseIndex);
}

void ExerciseContentController::unlockExercise() {
  // A second run would move the entry again and count it twice.
  if (unlocked) return;
  unlocked = true;
  changeToUnlockedIcon();
  if (progressImg) progressImg->fillAmount = 1;
  SaveKeys::Write(SaveKeys::exercise, exerciseIndex, 1);
  setPos();
  if (ExerciseBarController* bar = ExerciseBarController::Instance) {
    bar->unselectLastSelection(exerciseIndex);
    // setPos has already raised the count, so it is now this entry's place counted from 1, as
    // clickInteraction passes it: slot 2 gives 3 in both.
    bar->ScrollToDesiredPosV2(bar->amountUnlockedExercise);
  }
}

void ExerciseContentController::clickInteraction() {
  if (currentExercise == Exercises::ComingSoon) return;
  ExerciseBarController* bar = ExerciseBarController::Instance;
  if (!bar) return;
  if (!unlocked) {
    bar->showUnlockExercisePopup(exerciseIndex);
    // The tutorial's exercise step points at a locked entry: opening its offer is the step.
    if (TutorialSteps* tutorial = Implementation<TutorialSteps>::Get())
      tutorial->OnStepControlUsed(3);
    return;
  }
  bar->unselectLastSelection(exerciseIndex);
  // The place is read from the sibling order because unlocking reorders the row, while
  // exerciseIndex keeps naming the same entry in the bar's vector.
  bar->ScrollToDesiredPosV2(static_cast<int>(gameObject()->GetSiblingIndex()) + 1);
}

void ExerciseContentController::Inspect(kg::FieldVisitor& v) {
  ButtonController::Inspect(v);
  v.Field("unlocked", unlocked);
  v.Field("exerciseCost", exerciseCost);
  v.Field("exerciseIndex", exerciseIndex);
  v.Field("progressImg", progressImg);
  v.Field("exerciseName", exerciseName);
  int e = static_cast<int>(currentExercise);
  v.Enum("currentExercise", e, ExerciseName(currentExercise));
  currentExercise = static_cast<Exercises>(e);
  v.Field("exerciseImg", exerciseImg);
}
