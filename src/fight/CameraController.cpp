#include "fight/CameraController.h"

#include "platform/motion/Tween.h"

void CameraController::Shake() {
  kg::Tween::ShakePosition(gameObject(), 0.5f, 0.08f, 10, 90, true);
}
