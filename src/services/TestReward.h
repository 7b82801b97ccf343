#pragma once

#include "platform/scene/Component.h"

// A developer's button for the hub's facade path: loads a rewarded video at start and shows it
// on testReward. Does nothing while the hub has no facade, as in the shipped game.
class TestReward : public kg::Component {
  KG_COMPONENT(TestReward)

 public:
  void Start() override;
  void testReward();
};
