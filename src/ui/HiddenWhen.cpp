/*
 * Asks `when` once a frame for both lists; an unset `when` counts as false, and targets are only
 * switched off here, never back on.
 */
#include "ui/HiddenWhen.h"

#include "platform/scene/GameObject.h"

void HiddenWhen::Update() {
  const bool holds = when && when();
  for (kg::GameObject* s : standIns)
    if (s && s->activeSelf() != holds) s->SetActive(holds);
  if (!holds) return;
  for (kg::GameObject* t : targets)
    if (t && t->activeSelf()) t->SetActive(false);
}
