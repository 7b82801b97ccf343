/*
 * Each enable replaces the running countdown, so the delay counts from the latest activation.
 */
#include "frame/offPool.h"

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

void offPool::OnEnable() {
  StopCoroutine(countdown);
  countdown = StartCoroutine(off());
}

kg::Routine offPool::off() {
  co_await kg::seconds(2);
  gameObject()->SetActive(false);
}
