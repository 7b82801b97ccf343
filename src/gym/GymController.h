#pragma once

#include <vector>

#include "frame/SingletonComponent.h"
#include "gym/BodyPart.h"
#include "gym/CharacterSize.h"

namespace kg {
class GameObject;
}

// The character's size, the model of that size and the training machine on show. Reached
// through SingletonComponent<GymController>::Instance().
class GymController : public SingletonComponent<GymController> {
  KG_COMPONENT(GymController)

 public:
  kg::GameObject* playerSmall = nullptr;
  kg::GameObject* playerBig = nullptr;
  CharacterSize currentCharSize = CharacterSize::Small;
  kg::GameObject* lastMachine = nullptr;
  // Indexed by machine number; each must hold every number PlayerController can pass
  // (arm 0 ... 2, leg 0, body 0 ... 2).
  std::vector<kg::GameObject*> armMachines;
  std::vector<kg::GameObject*> legMachines;
  std::vector<kg::GameObject*> bodyMachines;
  std::vector<kg::GameObject*> armMachinesBigPlayer;
  std::vector<kg::GameObject*> legMachinesBigPlayer;
  std::vector<kg::GameObject*> bodyMachinesBigPlayer;
  std::vector<kg::GameObject*> smallSizeFighters;  // same length as bigSizeFighters
  std::vector<kg::GameObject*> bigSizeFighters;

  // The size the fights and rewards go by: small when no gym is loaded.
  static bool CharacterIsSmall();

  void setNewPlayerSize(CharacterSize charSize);
  void changePlayerSize(CharacterSize characterSize);
  void changeMachine(int machineIndex, BodyPart bodyPart);
  void ShowOrHideMatchInfoModels(bool isShow);

  void Awake() override;
  void Inspect(kg::FieldVisitor& v) override;
};
