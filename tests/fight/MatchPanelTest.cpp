// Opening the match panel hides the gym's idle elements and closing it brings them back.
#include <gtest/gtest.h>

#include "ArenaSceneFixture.h"
#include "fight/FightSceneController.h"
#include "gym/GameUIManager.h"
#include "platform/scene/GameObject.h"

namespace {

class MatchPanelTest : public kg::test::ArenaSceneFixture {};

TEST_F(MatchPanelTest, TheGymsIdleElementsHideBehindThePanelAndReturnAfter) {
  Open();
  auto& idle = FightSceneController::instance->idleElements;
  ASSERT_FALSE(idle.empty());
  for (auto* o : idle) ASSERT_TRUE(o->activeSelf()) << o->Path();
  GameUIManager::Instance->ShowMatchPanel();
  for (auto* o : idle) EXPECT_FALSE(o->activeSelf()) << o->Path();
  GameUIManager::Instance->HideMatchPanel();
  for (auto* o : idle) EXPECT_TRUE(o->activeSelf()) << o->Path();
}

}  // namespace
