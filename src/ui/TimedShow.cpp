/*
 * Enabling starts a coroutine that sleeps, then deactivates its own object.
 */
#include "ui/TimedShow.h"

#include "platform/scene/GameObject.h"

void TimedShow::OnEnable() {
  StartCoroutine(hideLater());
}

kg::Routine TimedShow::hideLater() {
  co_await kg::seconds(seconds);
  gameObject()->SetActive(false);
}
