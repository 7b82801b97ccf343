/*
 * Keeps the gym's character size and shows the player model, training machine and match fighters
 * that go with it. Awake restores a stored big size. A later change of size takes two calls in
 * order: setNewPlayerSize records and saves it, then changePlayerSize switches the models from the
 * recorded value. Machines and fighters are picked by the size at the moment of the call, so one
 * already on show is not swapped when the size changes.
 */
#include "gym/GymController.h"

#include "frame/SaveKeys.h"
#include "platform/base/FieldVisitor.h"
#include "platform/scene/GameObject.h"

#include <stdexcept>
#include <string>

namespace {

// A value outside the enum gives "?" so that error texts and the inspector still have something to
// print.
std::string_view SizeName(CharacterSize size) {
  switch (size) {
    case CharacterSize::Small:
      return "Small";
    case CharacterSize::Medium:
      return "Medium";
    case CharacterSize::Big:
      return "Big";
  }
  return "?";
}

}  // namespace

void GymController::Awake() {
  // A stored small size leaves the scene's own state; only big is carried across reloads.
  if (SaveKeys::Read(SaveKeys::playerSize) == 2) {
    currentCharSize = CharacterSize::Big;
    changePlayerSize(CharacterSize::Big);
  }
}

// Medium counts as not small here, just as changeMachine gives it the big player's lists.
bool GymController::CharacterIsSmall() {
  GymController* gym = Instance();
  return !gym || gym->currentCharSize == CharacterSize::Small;
}

// Medium changes only the field: nothing is written for it, so the save keeps the number of the
// last small or big size.
void GymController::setNewPlayerSize(CharacterSize charSize) {
  if (charSize == CharacterSize::Big) SaveKeys::Write(SaveKeys::playerSize, 2);
  if (charSize == CharacterSize::Small) SaveKeys::Write(SaveKeys::playerSize, 0);
  currentCharSize = charSize;
}

// Medium matches neither branch and leaves both models as they were.
void GymController::changePlayerSize(CharacterSize) {
  // The argument is ignored: the model always follows currentCharSize.
  if (currentCharSize == CharacterSize::Big) {
    SetShown(playerSmall, false);
    SetShown(playerBig, true);
  } else if (currentCharSize == CharacterSize::Small) {
    SetShown(playerSmall, true);
    SetShown(playerBig, false);
  }
}

// The previous machine is hidden first, so an unknown body part returns with no machine on show
// while lastMachine still points at the hidden one. Only Small takes the first set of lists.
void GymController::changeMachine(int machineIndex, BodyPart bodyPart) {
  if (lastMachine) lastMachine->SetActive(false);
  const bool small = currentCharSize == CharacterSize::Small;
  const std::vector<kg::GameObject*>* machines = nullptr;
  switch (bodyPart) {
    case BodyPart::Arm:
      machines = small ? &armMachines : &armMachinesBigPlayer;
      break;
    case BodyPart::Leg:
      machines = small ? &legMachines : &legMachinesBigPlayer;
      break;
    case BodyPart::Body:
      machines = small ? &bodyMachines : &bodyMachinesBigPlayer;
      break;
    default:
      return;
  }
  // An empty slot is refused like a number out of range, so lastMachine is never set to null here.
  // With three arm machines, 0 to 2 pass and 3 throws.
  if (machineIndex < 0 || machineIndex >= static_cast<int>(machines->size()) ||
      !(*machines)[static_cast<size_t>(machineIndex)])
    throw std::logic_error("GymController on '" + gameObject()->Path() + "': machine " +
                           std::to_string(machineIndex) + " of the " +
                           std::string(SizeName(currentCharSize)) + " " +
                           (bodyPart == BodyPart::Arm   ? "arm"
                            : bodyPart == BodyPart::Leg ? "leg"
                                                        : "body") +
                           " machines is missing; the scene needs one for every machine number "
                           "the workout can pass");
  lastMachine = (*machines)[static_cast<size_t>(machineIndex)];
  lastMachine->SetActive(true);
}

// The small list sets the count for both sizes, which is why the two lists must have the same
// length.
void GymController::ShowOrHideMatchInfoModels(bool isShow) {
  for (size_t i = 0; i < smallSizeFighters.size(); ++i) {
    if (currentCharSize == CharacterSize::Big) {
      if (i < bigSizeFighters.size()) SetShown(bigSizeFighters[i], isShow);
    } else if (currentCharSize == CharacterSize::Small) {
      SetShown(smallSizeFighters[i], isShow);
    }
  }
}

void GymController::Inspect(kg::FieldVisitor& v) {
  v.Field("playerSmall", playerSmall);
  v.Field("playerBig", playerBig);
  // The visitor works on an int copy; writing it back lets a value the visitor changed take
  // effect.
  int size = static_cast<int>(currentCharSize);
  v.Enum("currentCharSize", size, SizeName(currentCharSize));
  currentCharSize = static_cast<CharacterSize>(size);
  v.Field("lastMachine", lastMachine);
  v.Field("armMachines", armMachines);
  v.Field("legMachines", legMachines);
  v.Field("bodyMachines", bodyMachines);
  v.Field("armMachinesBigPlayer", armMachinesBigPlayer);
  v.Field("legMachinesBigPlayer", legMachinesBigPlayer);
  v.Field("bodyMachinesBigPlayer", bodyMachinesBigPlayer);
  v.Field("smallSizeFighters", smallSizeFighters);
  v.Field("bigSizeFighters", bigSizeFighters);
}
