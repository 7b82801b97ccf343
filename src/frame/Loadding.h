#pragma once

#include <memory>

#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"

// The loading scene's loader: shows the loading scene for 2.5 s, then loads the game scene
// (build index 1) asynchronously. The game scene replaces the loading scene, and this component
// with it, as soon as the load completes.
class Loadding : public kg::Component {
  KG_COMPONENT(Loadding)

 public:
  void Start() override;

  // The game scene's load; null until it has started.
  std::shared_ptr<const kg::AsyncOperation> loadOperation() const { return async; }

 private:
  kg::Routine load();

  std::shared_ptr<kg::AsyncOperation> async;
};
