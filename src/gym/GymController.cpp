#include "gym/GymController.h"

#include "platform/FieldVisitor.h"

void GymController::setNewPlayerSize(CharacterSize charSize) {
  currentCharSize = charSize;
}
void GymController::changePlayerSize(CharacterSize) {}
void GymController::changeMachine(int, BodyPart) {}
void GymController::ShowOrHideMatchInfoModels(bool) {}
void GymController::Awake() {}
void GymController::Inspect(kg::FieldVisitor&) {}
