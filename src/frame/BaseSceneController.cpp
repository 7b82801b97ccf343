#include "frame/BaseSceneController.h"

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Widgets.h"

void BaseSceneController::Start() {
  kg::Canvas* canvas = kg::Engine::Current().FindObjectOfType<kg::Canvas>();
  TransCanvas = canvas ? canvas->transform() : nullptr;
}

void BaseSceneController::Inspect(kg::FieldVisitor& v) {
  // Listed as the canvas's object; a copy's remapped object gives the copy's transform.
  kg::GameObject* canvasObject = TransCanvas ? TransCanvas->gameObject() : nullptr;
  v.Field("TransCanvas", canvasObject);
  TransCanvas = canvasObject ? &canvasObject->transform() : nullptr;
}
