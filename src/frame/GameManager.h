#pragma once

#include "platform/base/FieldVisitor.h"
#include "platform/base/StaticInstance.h"
#include "platform/scene/Component.h"

// Registers itself when it first runs; nothing in the game reads it yet.
class GameManager : public kg::Component {
  KG_COMPONENT(GameManager)

 public:
  // Null before the first Start and after this component is destroyed.
  static inline GameManager* Instance = nullptr;

  float lastWinMilestone = 1;

  void Start() override;
  void OnDestroy() override;
  void Inspect(kg::FieldVisitor& v) override;

 private:
  kg::StaticInstance<GameManager> instanceSlot{Instance};
};
