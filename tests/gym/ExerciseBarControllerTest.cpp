// [ExerciseBarController][ExerciseContentController] the exercise list of the real game scene:
// the order rebuilt from the unlocked set, selection, buying at the price, scrolling.
#include "gym/ExerciseBarController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "gym/ExerciseContentController.h"
#include "gym/GameUIManager.h"
#include "gym/PlayerController.h"
#include "platform/base/Log.h"
#include "platform/base/NumberText.h"
#include "platform/input/PointerEvents.h"
#include "platform/scene/GameObject.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Widgets.h"

namespace {

// Drives the exercise list of the real scene by taps and direct controller calls, then checks
// widgets, store and logged events. A case that needs earlier purchases or a selection stores them
// before Open, because the list is built from the store as the scene starts. Entries are addressed
// by their index in `exercises`, while Order reads the sibling order; the two differ once entries
// are bought out of sequence. The helpers go through static instances, so they work only after
// Open and follow the newest session.
struct ExerciseListTest : kg::test::GameSceneFixture {
  ExerciseBarController& Bar() { return *ExerciseBarController::Instance; }
  ExerciseContentController& Entry(int i) { return *Bar().exercises.at(i); }
  // Entry indexes in the list's sibling order.
  std::vector<int> Order() {
    std::vector<int> order;
    // Reads the component without a null test, so each child of the bar must be an exercise entry.
    for (kg::GameObject* child : Bar().gameObject()->children())
      order.push_back(child->GetComponent<ExerciseContentController>()->exerciseIndex);
    return order;
  }
  float ListX() { return Bar().transform()->localPosition().x; }
  // Both the button and the progress background must carry the selected sprite; an entry with one
  // of them does not count.
  bool Selected(int i) {
    const GameUIManager& hud = *GameUIManager::Instance;
    return Entry(i).imgButton->sprite == hud.exSelected &&
           Entry(i).progressImg->sprite == hud.exBGSelected;
  }
  // Calls the handler directly with a default event, so an entry can be tapped wherever the list
  // is scrolled.
  void Tap(int i) {
    kg::PointerEventData e;
    Entry(i).OnPointerClick(e);
  }
  void GiveMoney(double m) { GameUIManager::Instance->energyCurrent = m; }
};

TEST_F(ExerciseListTest, AFreshStartSelectsTheFreeEntryAndLocksTheRest) {
  Open();
  Seconds(1);
  EXPECT_EQ(Bar().lastSelectedExercise, 0);
  EXPECT_TRUE(Selected(0));
  EXPECT_EQ(PlayerController::Instance->lastAnim, "Arm1");
  EXPECT_FLOAT_EQ(ListX(), 0);
  EXPECT_EQ(Bar().amountUnlockedExercise, 1);
  EXPECT_EQ(Entry(0).progressImg->fillAmount, 1);
  EXPECT_EQ(Entry(0).exerciseImg->sprite, Bar().coloredExerciseSprite[0]);
  EXPECT_FALSE(Bar().txtLocked[0]->activeSelf());
  for (int i = 1; i < 8; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(Bar().txtLocked[i]->activeSelf());
    EXPECT_EQ(Entry(i).progressImg->fillAmount, 0);
    EXPECT_FALSE(Entry(i).unlocked);
    EXPECT_FALSE(Selected(i));
  }
  // The scene's prices rise along the list, entry 0 free, the placeholder last.
  for (int i = 1; i < 8; ++i) EXPECT_GT(Entry(i).exerciseCost, Entry(i - 1).exerciseCost);
  EXPECT_EQ(Entry(7).currentExercise, Exercises::ComingSoon);
}

TEST_F(ExerciseListTest, BoughtEntriesMoveToTheFrontInIndexOrder) {
  kg::Prefs::SetInt("exercise2", 1);
  kg::Prefs::SetInt("exercise5", 1);
  kg::Prefs::SetInt("lastSelectedExercise", 2);
  Open();
  Seconds(1);
  // The unlocked entries 0, 2 and 5 lead, then the locked 1, 3, 4, 6 and 7, each group in index
  // order.
  EXPECT_EQ(Order(), (std::vector<int>{0, 2, 5, 1, 3, 4, 6, 7}));
  EXPECT_EQ(Bar().amountUnlockedExercise, 3);
  // Placed by sibling order, 309 apart.
  for (int slot = 0; slot < 8; ++slot)
    EXPECT_FLOAT_EQ(Bar().gameObject()->GetChild(slot)->transform().localPosition().x,
                    ExerciseBarController::SlotX(slot));
  EXPECT_TRUE(Selected(2));
  EXPECT_FALSE(Selected(0));
  EXPECT_FALSE(Selected(5));
  EXPECT_EQ(PlayerController::Instance->lastAnim, "Arm3");
  EXPECT_FLOAT_EQ(ListX(), 0);  // scrolled to slot 1: 618 - 309 clamps to 0
  EXPECT_EQ(Entry(2).exerciseImg->sprite, Bar().coloredExerciseSprite[2]);
  // Entry and sprite indexes are not the same throughout: entry 5 is expected to show coloured
  // sprite 3.
  EXPECT_EQ(Entry(5).exerciseImg->sprite, Bar().coloredExerciseSprite[3]);
}

TEST_F(ExerciseListTest, BuyingNeedsMoreThanThePrice) {
  Open();
  const double price = Entry(1).exerciseCost;
  // Tapping a locked entry only opens the popup; the purchase itself is the later unlockExercise
  // call.
  Tap(1);
  ASSERT_TRUE(Bar().popupUnlock->activeSelf());
  EXPECT_EQ(Bar().exerciseNameUnlock->text, Entry(1).exerciseName);
  EXPECT_EQ(Bar().exerciseImgUnlock->sprite, Bar().coloredExerciseSprite[1]);
  EXPECT_EQ(Bar().exercisePriceTxtUnlock->text, kg::NumberText::Format(Entry(1).exerciseCost));

  // Money equal to the price is refused and stays untouched, and the popup stays open for another
  // try.
  GiveMoney(price);
  Bar().unlockExercise();
  EXPECT_FALSE(Entry(1).unlocked);
  EXPECT_DOUBLE_EQ(GameUIManager::Instance->energyCurrent, price);
  EXPECT_TRUE(Bar().popupUnlock->activeSelf());

  GiveMoney(price + 1);
  // The count covers the whole session, so the purchase is measured against the value just before
  // it.
  const int armClicks = CountEvents("exercise_arm_click");
  Bar().unlockExercise();
  EXPECT_EQ(CountEvents("exercise_arm_click"), armClicks + 1);  // its workout started
  EXPECT_TRUE(Entry(1).unlocked);
  EXPECT_DOUBLE_EQ(GameUIManager::Instance->energyCurrent, 1);
  EXPECT_FALSE(Bar().popupUnlock->activeSelf());
  EXPECT_FALSE(Bar().txtLocked[1]->activeSelf());
  EXPECT_EQ(Entry(1).progressImg->fillAmount, 1);
  EXPECT_EQ(kg::Prefs::GetInt("exercise1"), 1);
  EXPECT_EQ(kg::Prefs::GetInt("lastSelectedExercise"), 1);
  EXPECT_TRUE(Selected(1));
  EXPECT_FALSE(Selected(0));
  EXPECT_EQ(Order(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(Bar().amountUnlockedExercise, 2);

  Open();  // bought for good
  EXPECT_TRUE(Entry(1).unlocked);
  EXPECT_TRUE(Selected(1));
}

TEST_F(ExerciseListTest, TappingTheSelectedEntryOnlyScrolls) {
  kg::Prefs::SetInt("exercise3", 1);
  Open();
  Seconds(1);
  const int armClicks = CountEvents("exercise_arm_click");
  Tap(0);
  Seconds(1);
  // Neither the start nor a tap on the selected entry may write the key, so it is still absent
  // from the store.
  EXPECT_FALSE(kg::Prefs::HasKey("lastSelectedExercise"));
  EXPECT_EQ(CountEvents("exercise_arm_click"), armClicks);  // the workout did not restart

  Tap(3);  // sits at slot 1 now
  Seconds(1);
  EXPECT_EQ(kg::Prefs::GetInt("lastSelectedExercise"), 3);
  EXPECT_TRUE(Selected(3));
  EXPECT_EQ(PlayerController::Instance->lastAnim, "Leg1");
  EXPECT_FLOAT_EQ(ListX(), 0);  // slot 1 + 1 = 2 still shows the start
}

TEST_F(ExerciseListTest, AStoredSelectionOutsideTheListFallsBackToTheFreeEntry) {
  // With eight entries, 8 is the first index past the end and -1 lies just below the start.
  for (const int stored : {8, 99, -1}) {
    SCOPED_TRACE(stored);
    kg::Prefs::SetInt("lastSelectedExercise", stored);
    Open();
    EXPECT_EQ(Bar().lastSelectedExercise, 0);
    EXPECT_TRUE(Selected(0));
    bool logged = false;
    for (const auto& line : kg::Log::Lines())
      logged |=
          line.find("\"lastSelectedExercise\" " + std::to_string(stored)) != std::string::npos;
    EXPECT_TRUE(logged);
  }
}

TEST_F(ExerciseListTest, TheComingSoonEntryIgnoresTaps) {
  Open();
  GiveMoney(1e12);
  Tap(7);
  EXPECT_FALSE(Bar().popupUnlock->activeSelf());
  EXPECT_FALSE(Entry(7).unlocked);
}

TEST_F(ExerciseListTest, TheListSlidesToTheSlotClampedToItsEnds) {
  // The expected x is 618 - 309 * k held between -1543 and 0. For k = 2 that is 0, for 3 it is
  // -309, while 7 would give -1545 and stops at -1543.
  const struct {
    int k;
    float x;
  } cases[] = {{0, 0}, {2, 0}, {3, -309}, {6, 618 - 309 * 6}, {7, -1543}, {8, -1543}, {40, -1543}};
  Open();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.k);
    Bar().ScrollToDesiredPosV2(c.k);
    // These 36 frames must outlast the slide. The next case starts from where this one ended.
    Seconds(0.6);
    EXPECT_FLOAT_EQ(ListX(), c.x);
  }
  // ScrollToDesiredPos takes its target from the unlocked count: 5 gives 618 - 1545 = -927,
  // reached from the far end at -1543.
  Bar().amountUnlockedExercise = 5;
  Bar().ScrollToDesiredPos();
  Seconds(0.6);
  EXPECT_FLOAT_EQ(ListX(), 618 - 309 * 5);
}

}  // namespace
