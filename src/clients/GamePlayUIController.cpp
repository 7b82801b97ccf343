/*
 * Waits out the delay in a coroutine, then moves the element left.
 */
#include "clients/GamePlayUIController.h"

#include "platform/base/FieldVisitor.h"
#include "platform/scene/GameObject.h"

namespace {
constexpr float kSlideDistance = 210;
constexpr float kSlideSeconds = 0.5f;
}  // namespace

void GamePlayUIController::nameMove() {
  StartCoroutine(slideIn());
}

kg::Routine GamePlayUIController::slideIn() {
  co_await kg::seconds(nameMoveDelayTime);
  // Read after the wait, so the slide starts from where the element stands by then; another
  // nameMove later shifts it a further 210 units.
  const kg::Vector3 p = transform()->localPosition();
  MoveUpdateToPos({p.x - kSlideDistance, p.y, p.z}, kSlideSeconds);
}

void GamePlayUIController::Inspect(kg::FieldVisitor& v) {
  BehaviorController::Inspect(v);
  v.Field("nameMoveDelayTime", nameMoveDelayTime);
  v.Field("moveDur", moveDur);
}
