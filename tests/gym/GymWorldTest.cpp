// The gym world inside the real game scene, driven as a player's finger would: the character
// can be tapped through the HUD, the upgrade buttons are on show and wired, a weight purchase
// re-poses the character, and a grown character trains on the big machines after the reload.
#include <gtest/gtest.h>

#include "GameSceneFixture.h"

#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "content/Scenes.h"
#include "frame/AudioManager.h"
#include "gym/ArmManager.h"
#include "gym/BodyManager.h"
#include "gym/DataManager.h"
#include "gym/ExerciseBarController.h"
#include "gym/GameUIManager.h"
#include "gym/GymController.h"
#include "gym/LegManager.h"
#include "gym/PlayerController.h"
#include "gym/UpgradeUIEffectController.h"
#include "platform/base/Random.h"
#include "platform/input/Input.h"
#include "platform/motion/Animator.h"
#include "platform/motion/TweenManager.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/sdk/Services.h"
#include "platform/store/Prefs.h"
#include "platform/store/PrefsStore.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Widgets.h"

namespace {

// Drives the loaded game scene with pointer events and with direct calls on its controllers, then
// reads the result back from their shared instances. Each test calls Open() before it touches an
// instance, and a stored value that must shape the load is written before that. Taps and clicks
// differ in how they find their point and then share one press routine, which advances the session
// frame by frame at the step below.
constexpr double kFrame = 1.0 / 60;

class GymWorldTest : public kg::test::GameSceneFixture {
 protected:
  PlayerController& Player() { return *PlayerController::Instance; }
  GameUIManager& Hud() { return *GameUIManager::Instance; }

  // Press and release fall in separate frames at the same point, so one call moves the game on by
  // two frames.
  void Press(kg::Vector2 at) {
    kg::Input::SetPointer(at);
    kg::Input::PressPointer();
    session->Frame(kFrame);
    kg::Input::SetPointer(at);
    kg::Input::ReleasePointer();
    session->Frame(kFrame);
  }
  // Taps the character where a script's `tap` aims: the collider's projected centre.
  void TapCharacter() {
    const kg::Vector3 p = kg::Camera::main()->WorldToScreenPoint(
        Player().gameObject()->GetComponent<kg::Collider>()->WorldCenter());
    Press({p.x, p.y});
  }
  // Clicks an interface element at its centre; it must be on show and on top there.
  void Click(kg::GameObject* element) {
    // A failed ASSERT returns from Click only: the press is skipped, but the calling test runs on
    // to its own expectations.
    ASSERT_TRUE(events->IsShown(element)) << element->Path() << " is not shown";
    const kg::Vector2 at = events->ScreenRectOf(element)->Center();
    kg::GameObject* top = events->TopmostAt(at);
    // A direct child, such as a label on a button, may be the topmost hit; anything nested deeper
    // counts as a cover.
    ASSERT_TRUE(top == element || (top && top->parent() == element))
        << element->Path() << " is covered by " << (top ? top->Path() : "nothing");
    Press(at);
  }
};

TEST_F(GymWorldTest, TheCharacterCanBeTappedThroughTheHudAndTheMainCameraIsTheGyms) {
  Open();
  ASSERT_NE(kg::Camera::main(), nullptr);
  EXPECT_EQ(kg::Camera::main()->gameObject()->Path(), "GymCameraRig/GymCamera");
  // Read before the tap, since the check is on the gain of 2 and not on a fixed speed.
  const float before = Player().anim->speed;
  TapCharacter();
  EXPECT_TRUE(Player().isTap);
  EXPECT_FLOAT_EQ(Player().anim->speed, before + 2);
}

TEST_F(GymWorldTest, EachPagesUpgradeButtonsAreOnShowOnTheirPageAndBuyThroughAClick) {
  Open();
  struct Case {
    PartManager* panel;
    void (GameUIManager::*open)();
  };
  const Case cases[] = {{ArmManager::Instance, &GameUIManager::OnClickButtonArm},
                        {LegManager::Instance, &GameUIManager::OnClickButtonLeg},
                        {BodyManager::Instance, &GameUIManager::OnClickButtonBody}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.panel->TypeName()));
    (Hud().*c.open)();
    Seconds(0.6);  // the strip's slide
    // Set afresh for each panel, so the purchases on one page don't affect the sum checked on the
    // next.
    Hud().energyCurrent = 1e6;
    Seconds(kFrame);
    // Both prices are read before the clicks, as a purchase may change them. The exact balance
    // check below also needs the four frames of the two clicks to pass without a workout payout.
    const double spent = c.panel->costSpeed + c.panel->costWeight;
    Click(c.panel->buttonSpeed->gameObject());
    Click(c.panel->buttonWeight->gameObject());
    EXPECT_EQ(c.panel->levelSpeed, 2);
    EXPECT_EQ(c.panel->levelWeight, 2);
    EXPECT_DOUBLE_EQ(Hud().energyCurrent, 1e6 - spent);
    EXPECT_EQ(c.panel->textLevelSpeed->text, "2");
  }
}

TEST_F(GymWorldTest, AWeightPurchaseStartingANewStageShowsItsMachineAndClipAtOnce) {
  // One level short of the next stage: the purchase below takes the arm weight from 10 to 11,
  // which moves the clip from Arm1 to Arm2 and the machine from index 0 to 1.
  kg::Prefs::SetInt("levelArmWeight", 10);
  Open();
  ASSERT_EQ(ExerciseBarController::Instance->lastSelectedExercise, 0);  // Arm1, free
  GymController* gym = GymController::Instance();
  EXPECT_EQ(Player().lastAnim, "Arm1");
  EXPECT_EQ(gym->lastMachine, gym->armMachines[0]);
  Hud().energyCurrent = 1e6;
  // Called directly with no frame run afterwards, so the checks below see only what the purchase
  // itself changed.
  ArmManager::Instance->OnClickWeight();
  EXPECT_EQ(Player().lastAnim, "Arm2");
  EXPECT_EQ(gym->lastMachine, gym->armMachines[1]);
  EXPECT_TRUE(gym->armMachines[1]->activeSelf());
  EXPECT_FALSE(gym->armMachines[0]->activeSelf());
}

TEST_F(GymWorldTest, AfterGrowingTheReloadedSceneShowsTheBigModelOnTheBigMachines) {
  Open();
  // The size has to survive the reload through the store, since the new scene creates its own
  // controller.
  GymController::Instance()->setNewPlayerSize(CharacterSize::Big);
  Hud().ReloadScene();
  Seconds(kFrame);  // the reload happens at the end of the frame
  Seconds(kFrame);
  // Fetched again after the reload; a pointer taken before it would belong to the old scene.
  GymController* gym = GymController::Instance();
  ASSERT_NE(gym, nullptr);
  EXPECT_EQ(gym->currentCharSize, CharacterSize::Big);
  EXPECT_TRUE(gym->playerBig->activeSelf());
  EXPECT_FALSE(gym->playerSmall->activeSelf());
  EXPECT_EQ(gym->lastMachine, gym->armMachinesBigPlayer[0]);
  for (kg::GameObject* m : gym->armMachines) EXPECT_FALSE(m->activeSelf()) << m->Path();
}

TEST_F(GymWorldTest, EveryMachineNumberTheWorkoutCanReachHasAMachineOfBothSizes) {
  Open();
  PlayerController& p = Player();
  for (const CharacterSize size : {CharacterSize::Small, CharacterSize::Big}) {
    // Sets the field alone, which changes the arrays used without storing a size or reloading.
    GymController::Instance()->currentCharSize = size;
    for (const int level : {1, 11, 21, 24, 25, 28, 31, 41, 51, 99, 100})
      for (int e = 0; e <= static_cast<int>(Exercises::ComingSoon); ++e) {
        // All three parts get the same level, so whichever part an exercise belongs to, its
        // machine number comes from the level under test.
        ArmManager::Instance->levelWeight = LegManager::Instance->levelWeight =
            BodyManager::Instance->levelWeight = level;
        // A machine number outside its array makes changeMachine throw std::logic_error, so a gap
        // in either size's arrays fails here with the exercise and level named.
        EXPECT_NO_THROW(p.PlayWorkoutAnim(static_cast<Exercises>(e)))
            << "exercise " << e << " at level " << level;
      }
  }
}

}  // namespace
