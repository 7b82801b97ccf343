#pragma once
#include "platform/scene/Component.h"
#include "platform/time/Routine.h"

namespace kg {
class GameObject;
}

// On the countdown object: each time it is shown, counts 3, 2, 1 a second apart (each number at
// double size, shrinking in 0.2 s, fading out over its last 0.5 s), then hides the object. The
// object's child 1 carries the image that fades with each number. The count ends on
// `fightBanner`, shown as the numbers go (it hides itself).
class UiCountDown : public kg::Component {
  KG_COMPONENT(UiCountDown)

 public:
  kg::GameObject* timeCountDown = nullptr;  // carries a Text and an Outline
  kg::GameObject* fightBanner = nullptr;    // "FIGHT!", outside this object; may be null

  void OnEnable() override;
  void Inspect(kg::FieldVisitor& v) override;

 private:
  kg::Routine delay();
};
