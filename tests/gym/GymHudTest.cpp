// [GameUIManager] the HUD of the real game scene: the flying-bonus popup with its video, the
// saved page reopening beside the selected exercise, the workout filling the EXP bar, the pages
// spaced again for a screen widened while the gym is open.
#include <gtest/gtest.h>

#include <string>

#include "GameSceneFixture.h"
#include "data/CurrencyManager.h"
#include "gym/AutoFlyEnergy.h"
#include "gym/GameUIManager.h"
#include "gym/PlayerController.h"
#include "platform/input/Input.h"
#include "platform/motion/Tween.h"
#include "platform/motion/TweenManager.h"
#include "platform/scene/GameObject.h"
#include "platform/sdk/AdService.h"
#include "platform/sdk/Services.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Widgets.h"
#include "ui/PageTabs.h"

namespace {

// These tests run the HUD inside the full game scene and read the results from its widgets, the
// player and the state of the bonus tween. Saved values and the ad mode are set before Open, so
// the scene starts with them. Time then moves only through Seconds and Frames, which lets a test
// compare values between two calls without a workout payout slipping in.
struct GymHudTest : kg::test::GameSceneFixture {
  GameUIManager& Hud() { return *GameUIManager::Instance; }
  void UseAds(kg::AdMode mode) { services.emplace().ads.mode = mode; }
  // The flight is followed through the tween on the bonus object, so paused, playing and completed
  // can be told apart without comparing positions.
  kg::TweenState Flight() { return tweens->StateOf(Hud().energyFly->energy); }
};

// A filled ad pays, closes the popup and ends the flight. A failed show keeps the popup but lets
// the flight go on, while no fill leaves the flight paused as the popup had left it.
TEST_F(GymHudTest, TheFlyingBonusPopupPaysOnlyForAWatchedVideo) {
  const struct {
    kg::AdMode mode;
    bool paid;
    bool popupOpen;
    kg::TweenState flight;  // after the answer
  } cases[] = {
      {kg::AdMode::Fill, true, false, kg::TweenState::Completed},
      {kg::AdMode::FailShow, false, true, kg::TweenState::Playing},
      {kg::AdMode::NoFill, false, true, kg::TweenState::Paused},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(kg::AdService::ModeName(c.mode)));
    UseAds(c.mode);
    Open();
    ASSERT_NE(Hud().energyFly, nullptr);
    Seconds(16);  // the bonus sets off on its first 15-s tick
    ASSERT_EQ(Flight(), kg::TweenState::Playing);

    Hud().ShowPopupEnergy();
    EXPECT_TRUE(Hud().popupEnergy->activeSelf());
    EXPECT_EQ(Flight(), kg::TweenState::Paused);

    Hud().OnClickWatchAdEnergy();
    // The video's answer comes some time after the click, so the checks wait for it.
    Seconds(3);
    EXPECT_EQ(PlayerController::Instance->isTap, c.paid);
    EXPECT_EQ(Hud().popupEnergy->activeSelf(), c.popupOpen);
    EXPECT_EQ(Flight(), c.flight);
    if (c.paid) {
      // After a paid video the bonus is back at its starting x, ready for another flight.
      EXPECT_EQ(Hud().energyFly->transform()->position().x, Hud().energyFly->firstPos.x);
    }
  }
}

TEST_F(GymHudTest, ClosingTheBonusPopupResumesTheFlight) {
  Open();
  Seconds(16);
  Hud().ShowPopupEnergy();
  Hud().HidePopupEnergy();
  EXPECT_FALSE(Hud().popupEnergy->activeSelf());
  EXPECT_EQ(Flight(), kg::TweenState::Playing);
}

// Pages lie 1242 units apart, so page 2 puts the strip at -2 * 1242 = -2484. Page 0 comes last and
// must bring the strip back to 0 after the other pages were saved.
TEST_F(GymHudTest, TheSavedPageOpensAtOnceBesideItsSelectedExercise) {
  const struct {
    int page;
    int exercise;  // selected, and bought
    float x;
  } cases[] = {{1, 3, -1242}, {2, 6, -2484}, {0, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    kg::Prefs::SetInt("numPartOpening", c.page);
    kg::Prefs::SetInt("exercise" + std::to_string(c.exercise), 1);
    kg::Prefs::SetInt("lastSelectedExercise", c.exercise);
    Open();
    EXPECT_FLOAT_EQ(Hud().bottom->transform().localPosition().x, c.x);
    // A second reading a moment later shows that the strip was placed there outright and does not
    // slide in or drift away.
    Seconds(0.2);
    EXPECT_FLOAT_EQ(Hud().bottom->transform().localPosition().x, c.x);
  }
}

TEST_F(GymHudTest, TheWorkoutFillsTheBarUntilTheLevelUpWaits) {
  Open();
  EXPECT_EQ(Hud().textEnergyCurrent->text, "100");
  EXPECT_EQ(Hud().playerLevelTxt->text, "1");
  EXPECT_EQ(Hud().powerTxt->text, "50");
  Seconds(30);  // five repetitions fill level 1's 125 EXP
  EXPECT_TRUE(Hud().maxEXP);
  EXPECT_FLOAT_EQ(Hud().playerExp, 125);
  EXPECT_TRUE(Hud().levelUpBtn->activeInHierarchy());
  EXPECT_GT(Hud().energyCurrent, 100);
  Frames(1);  // the text is written in Update, before this frame's pay-out routine
  EXPECT_EQ(Hud().textEnergyCurrent->text, CurrencyManager::Convert(Hud().energyCurrent));

  const double before = Hud().energyCurrent;
  Hud().levelUpBarClicked();
  EXPECT_EQ(Hud().levelUpRewardCashTxt->text, "200") << "what the claim below pays";
  Hud().HideLevelUpPopup();
  EXPECT_DOUBLE_EQ(Hud().energyCurrent, before + 200);
  EXPECT_EQ(Hud().playerLevelTxt->text, "2");
  EXPECT_TRUE(Hud().playerLevelTxt->gameObject()->activeInHierarchy());
}

}  // namespace

// A window widened to 3:4 with the leg page open, then put back: the pages keep a screen's
// width apart, so the leg page stays in the middle with no neighbour beside it, its tab marked.
TEST_F(GymHudTest, AScreenWidenedWhileTheGymIsOpenKeepsOnePageInViewAndItsTabMarked) {
  struct PutBack {
    ~PutBack() { kg::Screen::SetShape(0, 0); }
  } putBack;
  Open();
  Hud().OnClickButtonLeg();
  Seconds(1);  // the leg page slid in
  kg::GameObject* strip = Hud().bottom;
  ASSERT_EQ(strip->children().size(), 3u);
  const struct {
    int w, h;
    float spacing;
  } shapes[] = {{768, 1024, 1656}, {414, 736, 1242}};
  for (const auto& shape : shapes) {
    SCOPED_TRACE(std::to_string(shape.w) + "x" + std::to_string(shape.h));
    kg::Screen::SetShape(shape.w, shape.h);
    Seconds(0.1);
    EXPECT_FLOAT_EQ(strip->transform().localPosition().x, -shape.spacing);
    for (int i = 0; i < 3; ++i)
      EXPECT_FLOAT_EQ(strip->children()[static_cast<size_t>(i)]->transform().localPosition().x,
                      shape.spacing * static_cast<float>(i));
    const auto* tabs = strip->scene()->Find("MainCanvas/BodyPartTabs")->GetComponent<PageTabs>();
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->ShownPage(), 1);
    // A tab pressed now slides to its page's new place.
    Hud().OnClickButtonBody();
    Seconds(1);
    EXPECT_FLOAT_EQ(strip->transform().localPosition().x, -2 * shape.spacing);
    Hud().OnClickButtonLeg();
    Seconds(1);
  }
}
