// [PaceDisplay] the workout's pace on the real game scene: the HUD's figure, each page's speed
// label saying whether it sets the pace, and the note a change of page brings.
#include "gym/PaceDisplay.h"

#include <gtest/gtest.h>

#include <string>

#include "GameSceneFixture.h"
#include "gym/ArmManager.h"
#include "gym/BodyManager.h"
#include "gym/GameUIManager.h"
#include "gym/LegManager.h"
#include "gym/PlayerController.h"
#include "platform/motion/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Widgets.h"

namespace {

class PaceDisplayTest : public kg::test::GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    kg::Prefs::SetInt("firstTimePlayer", 1);
    kg::Prefs::SetInt("tutorialStep", 99);
    kg::Prefs::SetInt("levelArmSpeed", 12);  // the arm page paces faster than the others
  }
  PaceDisplay& Pace() {
    return *engine->ActiveScene()->Find("PaceDisplay")->GetComponent<PaceDisplay>();
  }
  bool NoteShown() { return Pace().notePanel->activeSelf(); }
};

TEST_F(PaceDisplayTest, TheHudShowsThePaceAndEachPageSaysWhetherItsSpeedSetsIt) {
  Open();
  Frames(2);
  const float arm = ArmManager::Instance->animSpeed;
  ASSERT_GT(arm, LegManager::Instance->animSpeed);
  EXPECT_EQ(Pace().paceText->text, PaceDisplay::PaceLabel(PlayerController::Instance->anim->speed));
  EXPECT_EQ(ArmManager::Instance->speedTxt->text, "SPEED " + PaceDisplay::PaceLabel(arm) + " PACE");
  EXPECT_EQ(LegManager::Instance->speedTxt->text, "SPEED x1.00 IDLE");
  EXPECT_EQ(BodyManager::Instance->speedTxt->text, "SPEED x1.00 IDLE");
  EXPECT_FALSE(NoteShown()) << "nothing changed yet";
  // A boost shows in the HUD's figure.
  PlayerController::Instance->EnergyRewardAutoTap();
  Frames(1);
  EXPECT_EQ(Pace().paceText->text, PaceDisplay::PaceLabel(arm + 2));
}

TEST_F(PaceDisplayTest, AChangeOfPageThatChangesThePaceSaysSoAndNamesTheFasterPage) {
  Open();
  Frames(2);
  const std::string arm = PaceDisplay::PaceLabel(ArmManager::Instance->animSpeed);
  GameUIManager::Instance->OnClickButtonLeg();
  Frames(1);
  ASSERT_TRUE(NoteShown());
  EXPECT_EQ(Pace().noteText->text,
            "Pace x1.00, was " + arm + ": only the open page's speed counts. ARM: " + arm);
  EXPECT_EQ(LegManager::Instance->speedTxt->text, "SPEED x1.00 PACE");
  EXPECT_EQ(ArmManager::Instance->speedTxt->text, "SPEED " + arm + " IDLE");
  Seconds(Pace().noteSeconds + 0.1);
  EXPECT_FALSE(NoteShown()) << "the note goes after a few seconds";

  // Back to the fastest page: the note says the new pace and names no other page.
  GameUIManager::Instance->OnClickButtonArm();
  Frames(1);
  ASSERT_TRUE(NoteShown());
  EXPECT_EQ(Pace().noteText->text,
            "Pace " + arm + ", was x1.00: only the open page's speed counts");
  // A change between pages of the same pace says nothing.
  Seconds(Pace().noteSeconds + 0.1);
  GameUIManager::Instance->OnClickButtonLeg();
  Frames(1);
  Seconds(Pace().noteSeconds + 0.1);
  GameUIManager::Instance->OnClickButtonBody();
  Frames(1);
  EXPECT_FALSE(NoteShown());
}

}  // namespace
