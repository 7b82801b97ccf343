// [ExerciseBarController][ClientUIController] the exercise list and the client list on a 3:4
// screen (the game opened on one, or a window widened to one while the gym is open): each runs
// across the whole bottom panel from its left edge, so more cards are in view than on 9:16, and
// a real tap on a card near the right edge selects that card, before and after the list slides;
// the tutorial's hand still points at the card it names.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "../clients/ClientsSceneFixture.h"
#include "clients/ClientsController.h"
#include "gym/ExerciseBarController.h"
#include "gym/ExerciseContentController.h"
#include "platform/base/Rect.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Widgets.h"

namespace {

struct WideListsTest : kg::test::ClientsSceneFixture {
  struct PutBack {
    ~PutBack() { kg::Screen::SetShape(0, 0); }
  } putBack;

  // The game on a 768x1024 screen: opened on it, or opened on 9:16 and widened a frame later.
  void OpenWide(bool widenedLater) {
    SeenIntro();
    if (!widenedLater) kg::Screen::SetShape(768, 1024);
    Open();
    if (widenedLater) kg::Screen::SetShape(768, 1024);
    Seconds(1);
    ASSERT_EQ(kg::Screen::width(), 1656);
  }
  kg::Rect RectOf(kg::GameObject* o) {
    const std::optional<kg::Rect> r = events->ScreenRectOf(o);
    EXPECT_TRUE(r) << o->Path();
    return r.value_or(kg::Rect{});
  }
  // The child of `list` wholly in view that reaches furthest right, and how many are wholly in
  // view.
  std::pair<kg::GameObject*, int> RightmostInView(kg::GameObject* list, const kg::Rect& view) {
    kg::GameObject* right = nullptr;
    int inView = 0;
    for (kg::GameObject* card : list->children()) {
      const kg::Rect r = RectOf(card);
      if (r.xMin() < view.xMin() - 0.01f || r.xMax() > view.xMax() + 0.01f) continue;
      ++inView;
      if (!right || r.xMax() > RectOf(right).xMax()) right = card;
    }
    return {right, inView};
  }
};

TEST_F(WideListsTest, TheExerciseListSpansThePanelAndATapOnACardAtItsRightSelectsIt) {
  for (bool widenedLater : {false, true}) {
    SCOPED_TRACE(widenedLater ? "widened while open" : "opened on 3:4");
    for (int i = 1; i <= 4; ++i) kg::Prefs::SetInt("exercise" + std::to_string(i), 1);
    kg::Prefs::SetInt("lastSelectedExercise", 0);
    OpenWide(widenedLater);
    ExerciseBarController& bar = *ExerciseBarController::Instance;
    const kg::Rect panel = RectOf(Find("MainCanvas/ExcercisePanel"));
    const kg::Rect view = RectOf(bar.scrollRect->gameObject());
    EXPECT_FLOAT_EQ(view.xMin(), 0);
    EXPECT_FLOAT_EQ(view.width, panel.width);
    EXPECT_FLOAT_EQ(panel.width, 1656);
    // The first card at the view's left edge, as on 9:16; five whole cards in view, not four.
    EXPECT_NEAR(RectOf(bar.exercises[0]->gameObject()).xMin(), view.xMin() + 9.5f, 0.01f);
    auto [right, inView] = RightmostInView(bar.gameObject(), view);
    ASSERT_TRUE(right);
    EXPECT_EQ(inView, 5);
    EXPECT_GT(RectOf(right).xMax(), view.xMax() - ExerciseBarController::entryWidth);
    const int tapped = right->GetComponent<ExerciseContentController>()->exerciseIndex;
    Click(right);
    EXPECT_EQ(bar.lastSelectedExercise, tapped);
    EXPECT_EQ(kg::Prefs::GetInt("lastSelectedExercise"), tapped);
    // The slide that follows keeps the cards where a tap finds them: a locked card at the right
    // opens its own offer.
    Seconds(1);
    kg::GameObject* offered = nullptr;
    for (kg::GameObject* card : bar.gameObject()->children()) {
      const kg::Rect r = RectOf(card);
      const auto* entry = card->GetComponent<ExerciseContentController>();
      if (r.xMin() >= view.xMin() && r.xMax() <= view.xMax() && !entry->unlocked &&
          entry->currentExercise != Exercises::ComingSoon)
        offered = card;
    }
    ASSERT_TRUE(offered);
    EXPECT_GT(RectOf(offered).xMin(), view.xMin() + view.width / 2);
    Click(offered);
    ASSERT_TRUE(bar.popupUnlock->activeSelf());
    EXPECT_EQ(bar.exerciseNameUnlock->text,
              offered->GetComponent<ExerciseContentController>()->exerciseName);
    bar.hideUnlockExercisePopup();
    // At the end of its range the last card is wholly in view, the blank past it as on 9:16.
    bar.ScrollToDesiredPosV2(40);
    Seconds(1);
    const kg::Rect last = RectOf(bar.gameObject()->GetChild(7));
    EXPECT_NEAR(view.xMax() - last.xMax(), 322.5f, 0.01f);
    Close();
    kg::Screen::SetShape(0, 0);
  }
}

TEST_F(WideListsTest, TheClientListSpansThePanelAndATapOnAClientAtItsRightChoosesHim) {
  for (bool widenedLater : {false, true}) {
    SCOPED_TRACE(widenedLater ? "widened while open" : "opened on 3:4");
    kg::Prefs::SetInt("lastUnlockedClient", 9);
    kg::Prefs::SetInt("lastClientID", 0);
    OpenWide(widenedLater);
    Click("MainCanvas/LowerTabs/ChampionTab");
    Seconds(0.5);
    kg::GameObject* holder = Find("MainCanvas/ChampionPanel/ClientScrollView/ButtonHolder");
    const kg::Rect panel = RectOf(Find("MainCanvas/ChampionPanel"));
    const kg::Rect view = RectOf(holder->parent());
    EXPECT_FLOAT_EQ(view.xMin(), 0);
    EXPECT_FLOAT_EQ(view.width, panel.width);
    EXPECT_NEAR(RectOf(holder->GetChild(0)).xMin(), view.xMin() + 10, 0.01f);
    auto [right, inView] = RightmostInView(holder, view);
    ASSERT_TRUE(right);
    EXPECT_EQ(inView, 6);  // five on 9:16
    const int client = static_cast<int>(right->GetSiblingIndex());
    Click(right);
    Frames(1);  // the reload happens after the click's frame
    EXPECT_EQ(kg::Prefs::GetInt("lastClientID"), client);
    EXPECT_EQ(ClientsController::instance->currentClientID, client);
    Close();
    kg::Screen::SetShape(0, 0);
  }
}

// The tutorial's exercise step points at the list's second card: on 3:4 the hand keeps beside it.
TEST_F(WideListsTest, TheTutorialsHandStaysOnTheExerciseCardItPointsAt) {
  const auto gap = [this] {
    kg::GameObject* hand = Find("MainCanvas/Tutorial/TutorialExercise");
    // As its step shows it, and measured before any later frame: the frame that shows it draws
    // it where it is now.
    hand->SetActive(true);
    return RectOf(hand).Center().x -
           RectOf(ExerciseBarController::Instance->exercises[1]->gameObject()).Center().x;
  };
  SeenIntro();
  Open();
  Seconds(1);
  const float onNarrow = gap();
  // Opened on 3:4.
  OpenWide(false);
  EXPECT_NEAR(gap(), onNarrow, 0.01f);
  Close();
  kg::Screen::SetShape(0, 0);
  // Shown once on 9:16, hidden, and shown again after the window was widened.
  Open();
  Seconds(1);
  EXPECT_NEAR(gap(), onNarrow, 0.01f);
  Find("MainCanvas/Tutorial/TutorialExercise")->SetActive(false);
  kg::Screen::SetShape(768, 1024);
  Seconds(1);
  EXPECT_NEAR(gap(), onNarrow, 0.01f);
}

}  // namespace
