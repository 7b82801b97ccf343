#include "platform/motion/TweenHandle.h"

#include <utility>

#include "platform/motion/TweenManager.h"

namespace kg {

// The manager may be gone (a handle kept past a host's teardown): then nothing is left to set.
TweenManager* TweenHandle::Live() const {
  return manager_ && manager_ == TweenManager::Current() ? manager_ : nullptr;
}

TweenHandle& TweenHandle::SetEase(kg::Ease ease) {
  if (TweenManager* m = Live()) m->SetEase(id_, ease);
  return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
  if (TweenManager* m = Live()) m->SetDelay(id_, seconds);
  return *this;
}

TweenHandle& TweenHandle::SetRealTime(bool realTime) {
  if (TweenManager* m = Live()) m->SetRealTime(id_, realTime);
  return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> action) {
  if (TweenManager* m = Live()) m->SetOnComplete(id_, std::move(action));
  return *this;
}

TweenHandle& TweenHandle::SetTarget(GameObject* target) {
  if (TweenManager* m = Live()) m->SetTarget(id_, target);
  return *this;
}

}  // namespace kg
