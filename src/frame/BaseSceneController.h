#pragma once

#include "frame/SingletonComponent.h"
#include "platform/base/FieldVisitor.h"
#include "platform/scene/Transform.h"

// Base of scene controllers: finds the scene's canvas when it first runs.
class BaseSceneController : public SingletonComponent<BaseSceneController> {
  KG_COMPONENT(BaseSceneController)

 public:
  // The first canvas of the open scenes at the first run; null when there is none.
  kg::Transform* TransCanvas = nullptr;

  // Scene controllers derived from this one extend it; call this first.
  void Start() override;
  void Inspect(kg::FieldVisitor& v) override;
};
