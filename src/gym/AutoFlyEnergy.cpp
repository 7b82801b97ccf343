/*
 * Flies an object along a path tween on a repeating timer and opens a popup when a press hits it.
 * Start builds the tween once and keeps its id in energy; the loop, the play switch and the return
 * home act on that id, so they depend on Start having run. Update polls the mouse separately and
 * leaves the tween alone.
 */
#include "gym/AutoFlyEnergy.h"

#include <limits>
#include <stdexcept>
#include <string>

#include "frame/AudioManager.h"
#include "gym/GameUIManager.h"
#include "platform/base/FieldVisitor.h"
#include "platform/input/Input.h"
#include "platform/motion/Tween.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"

void AutoFlyEnergy::Start() {
  // Taken before the tween exists, so it holds the scene's placement and not a point of the
  // flight.
  firstPos = transform()->localPosition();
  if (pathPoints.empty())
    throw std::logic_error("AutoFlyEnergy on '" + gameObject()->Path() +
                           "': pathPoints is empty; the flight needs at least one point");
  energy = kg::Tween::Path(gameObject(), pathPoints, pathDuration).SetEase(pathEase).Id();
  if (!pathAutoPlay) kg::Tween::Pause(energy);
  flyLoop = StartCoroutine(FlyLoop());
}

kg::Routine AutoFlyEnergy::FlyLoop() {
  // Every 15 s from the path's beginning, whether or not the last flight ended or is paused.
  for (;;) {
    co_await kg::seconds(15);
    kg::Tween::Restart(energy);
    AudioManager::PlayEffect(EffectSound::BonusAppear);
  }
}

void AutoFlyEnergy::Update() {
  if (!kg::Input::GetMouseButtonDown(0)) return;
  const kg::Camera* cam = kg::Camera::main();
  if (!cam) return;
  kg::RaycastHit hit;
  if (kg::Physics::Raycast(cam->ScreenPointToRay(kg::Input::mousePosition()), hit,
                           std::numeric_limits<float>::infinity(), layer) &&
      GameUIManager::Instance)
    GameUIManager::Instance->ShowPopupEnergy();
}

void AutoFlyEnergy::interactionMovingPath(bool isPlay) {
  if (isPlay)
    kg::Tween::Play(energy);
  else
    kg::Tween::Pause(energy);
}

void AutoFlyEnergy::goBackToFirstPos() {
  // The flight is ended first; a tween still running would move the object away from firstPos
  // again.
  kg::Tween::Complete(energy);
  transform()->SetLocalPosition(firstPos);
}

void AutoFlyEnergy::Inspect(kg::FieldVisitor& v) {
  v.Field("energy", energy);
  v.Field("firstPos", firstPos);
  v.Field("layer", layer);
  v.Field("pathPoints", pathPoints);
  v.Field("pathDuration", pathDuration);
  std::string ease(kg::EaseName(pathEase));
  v.Field("pathEase", ease);
  v.Field("pathAutoPlay", pathAutoPlay);
}
