#include "ui/HiddenWhen.h"

#include "platform/scene/GameObject.h"

void HiddenWhen::Update() {
  if (!when || !when()) return;
  for (kg::GameObject* t : targets)
    if (t && t->activeSelf()) t->SetActive(false);
}
