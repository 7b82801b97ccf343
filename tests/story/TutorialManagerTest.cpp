// [TutorialManager] the guided first steps on the real game scene: what each stored step shows
// at load, the timeline and the 60 money of an advance, controls that advance only their own
// step, the level check and the saved step.
#include <gtest/gtest.h>

#include <string>

#include "StorySceneFixture.h"
#include "gym/ArmManager.h"
#include "gym/DataManager.h"
#include "gym/GameUIManager.h"
#include "gym/PlayerController.h"
#include "platform/motion/Animator.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Widgets.h"
#include "story/TutorialManager.h"
#include "story/TypeWriterEffect.h"
#include "ui/UIAnimations.h"

namespace {

// The helpers go through TutorialManager::Instance on each call and keep no pointers, because a
// test may call Open several times and each call builds a new scene.
struct TutorialManagerTest : kg::test::StorySceneFixture {
  TutorialManager& Tut() { return *TutorialManager::Instance; }
  kg::GameObject* TrainerGo() { return Tut().trainer->gameObject(); }
  kg::Vector3 TrainerPos() { return TrainerGo()->transform().localPosition(); }
  // The panels of steps 0 to 5.
  kg::GameObject* Panel(int step) {
    // The position in this array is the step number, so the order must follow the steps: index 1
    // is the weight panel, index 4 the match info. There is no range check, and callers must pass
    // 0 to 5.
    kg::GameObject* panels[] = {Tut().startPanel,        Tut().tutorialWeight,
                                Tut().tutorialSpeed,     Tut().tutorialExercise,
                                Tut().tutorialMatchInfo, Tut().tutorialNewClient};
    return panels[step];
  }
  // The one panel on show, or -1.
  int ShownPanel() {
    // The loop does not stop at the first panel it finds, so a second active one is noticed and
    // fails the test.
    int shown = -1;
    for (int i = 0; i < 6; ++i)
      if (Panel(i)->activeSelf()) {
        EXPECT_EQ(shown, -1) << "two panels at once";
        shown = i;
      }
    return shown;
  }
  double Money() { return GameUIManager::Instance->energyCurrent; }
};

TEST_F(TutorialManagerTest, EachStoredStepLoadsItsOwnWay) {
  // The trainer's resting place off to the side, where he stands whenever he has not walked in.
  const float kOff = 1240;
  // The flag changes nothing at steps 0 and 2. At step 4 it decides between the mask (0) and the
  // passing black screen (1). At step 5 the hint and trainer appear only when it is 1. Steps 6 and
  // 9 lie past the hints and show nothing.
  const struct {
    int step, flag;
    const char* hint;    // typed into the trainer's box, or null
    bool trainerActive;  // after load
    float trainerX;      // where he stands 5 s after load
    float trainerY;      // 0: as built
    bool mirrored;       // his picture faces the other way
    int panel;           // on show 5 s after load (-1: none)
    bool blackAt03;      // the black screen 0.3 s after load
    bool mask;
  } cases[] = {
      {0, 0, nullptr, true, kOff, 0, false, 0, false, false},
      {0, 1, nullptr, true, kOff, 0, false, 0, false, false},
      {2, 0, "Tap To Upgrade Speed", true, 135, 0, false, 2, true, false},
      {2, 1, "Tap To Upgrade Speed", true, 135, 0, false, 2, true, false},
      {4, 0, "Tap to see who you're up against next match", true, -123, 383, true, 4, false, true},
      {4, 1, "Tap to see who you're up against next match", true, -123, 383, true, 4, true, false},
      {5, 0, nullptr, false, kOff, 0, false, -1, false, false},
      {5, 1, "Tap to see new clients", true, -123, 300, true, 5, true, false},
      {6, 1, nullptr, false, kOff, 0, false, -1, false, false},
      {9, 0, nullptr, false, kOff, 0, false, -1, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("step " + std::to_string(c.step) + ", FirstNewClientTutorial " +
                 std::to_string(c.flag));
    // Both values must be stored before Open, since the tutorial picks its step and what to show
    // while the scene loads.
    kg::Prefs::SetInt("tutorialStep", c.step);
    kg::Prefs::SetInt("FirstNewClientTutorial", c.flag);
    Open();
    const double t0 = Now();
    // Read before the 5 s wait, as the reference for rows whose trainer keeps his built height.
    // Rows with their own trainerY ignore it.
    const float builtY = TrainerPos().y;
    EXPECT_EQ(Tut().tutorialStep, c.step);
    Until(t0, 0.3);
    // The black screen is only passing: some rows have it on at 0.3 s, yet by 5 s it must be off
    // in all of them.
    EXPECT_EQ(Tut().blackScreen->activeSelf(), c.blackAt03);
    Until(t0, 5);
    EXPECT_EQ(TrainerGo()->activeSelf(), c.trainerActive);
    EXPECT_FLOAT_EQ(TrainerPos().x, c.trainerX);
    EXPECT_FLOAT_EQ(TrainerPos().y, c.trainerY == 0 ? builtY : c.trainerY);
    // Mirroring is a scale of -1 in x on the trainer's first child, so his own transform is not
    // what to look at.
    EXPECT_FLOAT_EQ(TrainerGo()->GetChild(0)->transform().localScale().x, c.mirrored ? -1.f : 1.f);
    EXPECT_EQ(ShownPanel(), c.panel);
    EXPECT_FALSE(Tut().blackScreen->activeSelf());
    EXPECT_EQ(Tut().mask->activeSelf(), c.mask);
    EXPECT_EQ(Tut().trainerText->text, c.hint ? c.hint : "");
    EXPECT_FALSE(GameUIManager::Instance->popupOffline->activeSelf());
  }
}

TEST_F(TutorialManagerTest, ANewPlayerSeesTheStartPanelRevealedWithoutTheTrainer) {
  Open();
  const double t0 = Now();
  // The samples at 0.55 s and 0.65 s bracket the moment the panel appears, which leaves room for
  // frame rounding on both sides.
  Until(t0, 0.55);
  EXPECT_FALSE(Tut().startPanel->activeSelf());
  Until(t0, 0.65);
  EXPECT_TRUE(Tut().startPanel->activeSelf());
  // A copy, because the text goes on growing. The full hint has 16 characters, so fewer at 0.65 s
  // means it is being revealed letter by letter.
  const std::string half = Tut().textTutTap->text;
  EXPECT_LT(half.size(), std::string("Tap To Speed Up!").size()) << "revealed, not set";
  Until(t0, 1.2);
  EXPECT_EQ(Tut().textTutTap->text, "Tap To Speed Up!");
  EXPECT_FALSE(Tut().blackScreen->activeSelf());
  EXPECT_FLOAT_EQ(TrainerPos().x, 1240.f);
}

TEST_F(TutorialManagerTest, TappingTheCharacterAtStepZeroRunsTheWholeTimeline) {
  Open();
  // Long enough for the start panel to be up, so finding it hidden after the tap shows that the
  // advance closed it.
  Seconds(1);
  PlayerController& player = *PlayerController::Instance;
  // The arm's speed and the money are read before the tap, because the checks below compare
  // against them.
  const float armSpeed = ArmManager::Instance->animSpeed;
  const double before = Money();
  TapCharacter();
  // Taken after TapCharacter has run its press and release frames, so the times below count from
  // slightly after the tap itself.
  const double t0 = Now();
  EXPECT_EQ(Tut().tutorialStep, 1);
  EXPECT_FALSE(Tut().startPanel->activeSelf());
  // The difference must be exactly 60, so the tap may bring in no other money during those two
  // frames.
  EXPECT_DOUBLE_EQ(Money() - before, 60);
  EXPECT_FLOAT_EQ(player.anim->speed, player.speedTap + armSpeed);
  EXPECT_TRUE(player.isFirstTap);

  // This sample and the one at 2.1 s bracket the two-second mark, at which the raised speed ends
  // and the next hint begins.
  Until(t0, 1.95);
  EXPECT_FLOAT_EQ(player.anim->speed, player.speedTap + armSpeed)
      << "the raise lasts its two seconds, past the tap's own boost";
  EXPECT_EQ(ShownPanel(), -1);
  EXPECT_FALSE(Tut().blackScreen->activeSelf());
  Until(t0, 2.1);
  // The hint starts typing, the black screen comes on, the trainer walks in, the speed is back.
  EXPECT_TRUE(Tut().blackScreen->activeSelf());
  EXPECT_LT(TrainerPos().x, 1240.f);
  EXPECT_FLOAT_EQ(player.anim->speed, armSpeed);
  // The samples at 2.55 s and 2.7 s bracket the change from black screen to weight panel. The
  // trainer may still be walking then, so his place is checked only at 5 s.
  Until(t0, 2.55);
  EXPECT_EQ(ShownPanel(), -1);
  Until(t0, 2.7);
  EXPECT_FALSE(Tut().blackScreen->activeSelf());
  EXPECT_EQ(ShownPanel(), 1);
  Until(t0, 5);
  EXPECT_FLOAT_EQ(TrainerPos().x, 135.f);
  EXPECT_EQ(Tut().trainerText->text, "Tap To Upgrade Weight Barbell");
}

TEST_F(TutorialManagerTest, EachControlAdvancesOnlyItsOwnStepAndPaysOnce) {
  // Enough money for the purchases below, so that a step that stays put cannot be blamed on a
  // purchase that was refused.
  kg::Prefs::SetFloat("energyCurrent", 100000);
  Open();
  Seconds(1);
  const std::string weight = "MainCanvas/Bottom/ArmPage/WeightButton";
  const std::string speed = "MainCanvas/Bottom/ArmPage/SpeedButton";
  // Out of turn: the weight and speed purchases happen, the step stays, no 60 is paid.
  double m = Money();
  Click(speed);
  EXPECT_EQ(Tut().tutorialStep, 0);
  EXPECT_LT(Money(), m);

  TapCharacter();
  ASSERT_EQ(Tut().tutorialStep, 1);
  // The panel comes up less than 2.7 s after an advance, so three seconds is enough to see it.
  Seconds(3);
  ASSERT_EQ(ShownPanel(), 1);
  m = Money();
  // The price is read before the click, since that is what gets paid, and read afresh for the next
  // purchase. With a price of 100, say, the advance would leave the balance 40 lower: 100 spent
  // and 60 paid back.
  const float cost = ArmManager::Instance->costWeight;
  Click(weight);
  EXPECT_EQ(Tut().tutorialStep, 2);
  EXPECT_DOUBLE_EQ(Money(), m - cost + 60);
  EXPECT_EQ(ShownPanel(), -1) << "advancing hides the step's panel";
  Seconds(3);
  EXPECT_EQ(ShownPanel(), 2);
  // The weight control again, at step 2: a purchase only.
  m = Money();
  const float cost2 = ArmManager::Instance->costWeight;
  Click(weight);
  EXPECT_EQ(Tut().tutorialStep, 2);
  // The same button at a later step costs its full price, with no 60 added, so each advance pays
  // once.
  EXPECT_DOUBLE_EQ(Money(), m - cost2);
  TapCharacter();
  EXPECT_EQ(Tut().tutorialStep, 2) << "the character's tap belongs to step 0 only";

  Click(speed);
  EXPECT_EQ(Tut().tutorialStep, 3);
  Seconds(3);
  EXPECT_EQ(ShownPanel(), 3);
  Click("MainCanvas/ExcercisePanel/ExerciseScrollView/ExerciseBar/Exercise1");
  EXPECT_EQ(Tut().tutorialStep, 4);
  EXPECT_TRUE(Find("MainCanvas/PopupUnlock")->activeSelf()) << "the entry's own action ran";
  Seconds(1);  // the offer pops in
  Click("MainCanvas/PopupUnlock/Dialog/CloseButton");
  Seconds(3);
  EXPECT_EQ(ShownPanel(), 4);
  Click("MainCanvas/MatchButton");
  EXPECT_EQ(Tut().tutorialStep, 5);
  EXPECT_TRUE(GameUIManager::Instance->matchPanel->activeSelf());
  Seconds(3);
  Click("MatchPanel/CloseButton");
  EXPECT_EQ(ShownPanel(), 5);
  Click("MainCanvas/LowerTabs/ChampionTab");
  EXPECT_EQ(Tut().tutorialStep, 6);
  Seconds(3);
  EXPECT_EQ(ShownPanel(), -1);
  EXPECT_FALSE(TrainerGo()->activeSelf()) << "past the hints the trainer leaves";
  EXPECT_FALSE(Tut().mask->activeSelf());
  // The match button advanced step 4 earlier. Pressed again at step 6 it must leave the step
  // alone.
  Click("MainCanvas/MatchButton");
  EXPECT_EQ(Tut().tutorialStep, 6);

  // The step reaches the store with the progress.
  DataManager::Instance->SaveData();
  EXPECT_EQ(kg::Prefs::GetInt("tutorialStep"), 6);
}

TEST_F(TutorialManagerTest, LevelThreeIsReachedOnlyPastEightSummedLevelsOfTheCurrentClient) {
  // A missing level counts as 1 and the sum must exceed 8. The empty row gives 1 + 1 + 1 = 3 and 3
  // + 3 + 2 = 8 still fails, while 3 + 3 + 3 = 9 passes, as does 9 + 1 + 1 = 11.
  const struct {
    int client;
    int exercise, speed, weight;  // 0: the key is absent
    bool reached;
  } cases[] = {
      {0, 0, 0, 0, false},  // each read as 1
      {0, 3, 3, 2, false}, {0, 3, 3, 3, true}, {0, 9, 0, 0, true}, {1, 3, 3, 3, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("client " + std::to_string(c.client) + ": " + std::to_string(c.exercise) + " " +
                 std::to_string(c.speed) + " " + std::to_string(c.weight));
    // Starts each row from a clean store. Levels written by an earlier row would otherwise remain
    // and a 0 would no longer mean an absent key.
    FreshSave();
    // Marks the intro as already closed, so the scene does not open on it.
    kg::Prefs::SetInt("justNew", 1);
    kg::Prefs::SetInt("lastClientID", c.client);
    // Level keys end in the client's number, such as "levelArmExercise0". The 50 stored below for
    // the next client would pass the limit alone, so rows expected to fail would show it being
    // counted.
    const std::string n = std::to_string(c.client);
    if (c.exercise) kg::Prefs::SetInt("levelArmExercise" + n, c.exercise);
    if (c.speed) kg::Prefs::SetInt("levelArmSpeed" + n, c.speed);
    if (c.weight) kg::Prefs::SetInt("levelArmWeight" + n, c.weight);
    // Another client's levels never count.
    kg::Prefs::SetInt("levelArmExercise" + std::to_string(c.client + 1), 50);
    Open();
    EXPECT_EQ(Tut().checkIfPlayerReachedLevel3(), c.reached);
  }
}

}  // namespace
