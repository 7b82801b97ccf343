// The upgrade panels on the gym world's own scene: affordability, purchases, the progress
// bars, and the upper level limit.
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "WorldTestScene.h"
#include "gym/ArmManager.h"
#include "gym/BodyManager.h"
#include "gym/LegManager.h"
#include "gym/PlayerController.h"
#include "gym/UpgradeUIEffectController.h"
#include "platform/motion/Animator.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/Services.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Widgets.h"

namespace {

using gymtest::WorldScene;

// The search runs from the newest event back, so a name logged several times yields its latest
// event. The result is null when no event has that name, so a test asserts on it before reading
// parameters.
const kg::Analytics::Event* LastEvent(std::string_view name) {
  const auto& events = kg::Services::Analytics().events();
  for (auto it = events.rbegin(); it != events.rend(); ++it)
    if (it->name == name) return &*it;
  return nullptr;
}

// A missing key records a failure and returns -1, which lets the calling test run on to its other
// checks. A parameter stored as another type than a 64-bit integer makes std::get throw instead.
std::int64_t IntParam(const kg::Analytics::Event& e, std::string_view key) {
  for (const auto& p : e.params)
    if (p.key == key) return std::get<std::int64_t>(p.value);
  ADD_FAILURE() << "no parameter " << key << " in " << e.name;
  return -1;
}

// The four amounts stand on both sides of the two prices: 149 is one short of the weight price
// 150, and 157 is one short of the speed price 158. Exactly the price is enough, so the comparison
// must include equality.
TEST(PartManager, AButtonIsInteractableExactlyWhenTheMoneyCoversItsPrice) {
  WorldScene w;
  ArmManager* arm = w.world.arm;
  ASSERT_EQ(arm->costSpeed, 158);  // row 0 of the idle table
  ASSERT_EQ(arm->costWeight, 150);
  struct Case {
    double money;
    bool speed, weight;
  };
  for (const Case c : {Case{149, false, false}, Case{150, false, true}, Case{157, false, true},
                       Case{158, true, true}}) {
    SCOPED_TRACE(c.money);
    w.hud.hud->energyCurrent = c.money;
    // The money is written straight into the HUD, so a frame has to pass before the buttons,
    // sprites and colours are read.
    w.runtime.Frame(1.0 / 60);
    EXPECT_EQ(arm->buttonSpeed->interactable, c.speed);
    EXPECT_EQ(arm->buttonWeight->interactable, c.weight);
    EXPECT_EQ(arm->imgSpeed->sprite, c.speed ? "button_unlocked" : "button_locked");
    EXPECT_EQ(arm->weightTxt->color, c.weight ? arm->colorUnlocked : arm->colorLocked);
  }
  EXPECT_EQ(arm->textCostSpeed->text, "158");
  EXPECT_EQ(arm->textLevelWeight->text, "1");
}

// No frame runs between the click and the checks, so the spending, the new level, the pace and the
// stored values must all be done inside the click handler.
TEST(PartManager, BuyingSpeedSpendsThePriceRaisesTheLevelAndChangesThePaceAtOnce) {
  WorldScene w;
  w.hud.hud->energyCurrent = 1000;
  ArmManager* arm = w.world.arm;
  arm->buttonSpeed->onClick.Invoke();
  EXPECT_EQ(w.money(), 1000 - 158);
  EXPECT_EQ(arm->levelSpeed, 2);
  EXPECT_FLOAT_EQ(arm->animSpeed, 1.03f);
  EXPECT_FLOAT_EQ(w.world.player->anim->speed, 1.03f);
  EXPECT_EQ(arm->costSpeed, 532);
  // The stored value is one below the new level: level 2 is saved as 1 here, while the analytics
  // event carries the level itself.
  EXPECT_EQ(kg::Prefs::GetInt("currentLevelSpeed", -1), 1);
  const kg::Analytics::Event* e = LastEvent("upgrade_speed");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(IntParam(*e, "levelSpeed"), 2);
  const int power = kg::Prefs::GetInt("playerPower", 0);
  EXPECT_GE(power, 55);
  EXPECT_LE(power, 57);
  // The purchase effect plays at the character, and an icon floats up from the speed icon.
  int lent = 0;
  // The effects are existing objects that get switched on, so the active ones are counted: one
  // purchase must light exactly one of them.
  for (kg::GameObject* fx : w.world.upgradeEffects->upgradeEffects)
    if (fx->activeSelf()) {
      ++lent;
      EXPECT_EQ(fx->transform().position(), w.world.character->transform().position());
    }
  EXPECT_EQ(lent, 1);
  int icons = 0;
  for (kg::GameObject* c : w.hud.mainCanvas->children())
    if (c->name().rfind("IconSpeed", 0) == 0) ++icons;
  EXPECT_EQ(icons, 1);
}

// The level-1 income is 75. With leg weight at level 2 the leg's share becomes 25 x 1.066 = 26.65,
// so the sum is 76.65 and rounds to 77.
TEST(PartManager, BuyingWeightChangesTheIncomeFromTheNextPayout) {
  WorldScene w;
  w.hud.hud->energyCurrent = 1000;
  LegManager* leg = w.world.leg;
  leg->buttonWeight->onClick.Invoke();
  EXPECT_EQ(w.money(), 1000 - 212);
  EXPECT_EQ(leg->levelWeight, 2);
  EXPECT_EQ(leg->costWeight, 239);
  EXPECT_EQ(kg::Prefs::GetInt("currentLevelWeight", -1), 1);
  ASSERT_NE(LastEvent("upgrade_weight"), nullptr);
  EXPECT_EQ(IntParam(*LastEvent("upgrade_weight"), "levelWeight"), 2);
  EXPECT_EQ(PlayerController::Income(), 77);  // 20 + 25 x 1.066 + 30, rounded
  // At speed 1 a payout comes every three seconds, so 3.1 s holds exactly one: 1000 - 212 + 77 =
  // 865.
  w.Run(3.1);
  EXPECT_EQ(w.money(), 1000 - 212 + 77);
}

// Starting from level 1, the four purchases reach levels 2, 3, 4 and 5. The expected fill is the
// remainder of (level - 1) by 3, in thirds, so level 4 shows an empty bar and level 5 a third
// again.
TEST(PartManager, TheSpeedBarFillsAThirdPerLevelAndEmptiesAfterTheThird) {
  WorldScene w;
  w.hud.hud->energyCurrent = 1e6;
  BodyManager* body = w.world.body;
  for (const float expected : {1 / 3.f, 2 / 3.f, 0.f, 1 / 3.f}) {
    body->OnClickSpeed();
    // The fill is animated, so it is read after 0.35 s, when it has come to rest.
    w.Run(0.35);
    EXPECT_NEAR(body->speedFill->fillAmount, expected, 1e-6) << "level " << body->levelSpeed;
  }
}

// A stage is ten levels long here: level 10 has nine steps done, so the bar stands at 0.9, and
// level 11 opens the next stage at 0.
TEST(PartManager, TheWeightBarCompletesAStageEveryLevelUpLevels) {
  WorldScene w([] { kg::Prefs::SetInt("levelArmWeight", 10); });
  w.Run(0.35);
  ArmManager* arm = w.world.arm;
  EXPECT_NEAR(arm->excerciseFill->fillAmount, 0.9f, 1e-6);
  w.hud.hud->energyCurrent = 1e6;
  arm->OnClickWeight();  // level 11: full, then empty for the new stage
  // The two reads catch both halves of the animation: at 0.15 s the bar is still climbing past
  // 0.9, and by 0.35 s it has been emptied.
  w.Run(0.15);
  EXPECT_GT(arm->excerciseFill->fillAmount, 0.9f);
  w.Run(0.2);
  EXPECT_EQ(arm->excerciseFill->fillAmount, 0);
}

// Speed level 4 and weight level 11 are both the first of a stage, where the computed fill would
// be 0. The bars are preset to 0.5, a value neither empty nor full, so a write of either would
// show.
TEST(PartManager, LoadingAtTheStartOfAStageLeavesTheBarsAsTheSceneHasThem) {
  WorldScene w(
      [] {
        kg::Prefs::SetInt("levelLegSpeed", 4);
        kg::Prefs::SetInt("levelLegWeight", 11);
      },
      [](WorldScene& ws, kg::Scene&) {
        ws.world.leg->speedFill->fillAmount = 0.5f;
        ws.world.leg->excerciseFill->fillAmount = 0.5f;
      });
  w.Run(0.5);
  EXPECT_EQ(w.world.leg->speedFill->fillAmount, 0.5f);
  EXPECT_EQ(w.world.leg->excerciseFill->fillAmount, 0.5f);
}

// The levels are read while the scene starts, so they are stored in the first callback and a new
// scene is built for each case. Values below 1 load as 1 and values above the table's 135 rows
// load as 135.
TEST(PartManager, StoredLevelsAreClampedToTheIdleTable) {
  struct Case {
    int stored, loaded;
  };
  for (const Case c : {Case{0, 1}, Case{-3, 1}, Case{57, 57}, Case{135, 135}, Case{1000, 135}}) {
    SCOPED_TRACE(c.stored);
    WorldScene w([&] {
      kg::Prefs::SetInt("levelBodySpeed", c.stored);
      kg::Prefs::SetInt("levelBodyWeight", c.stored);
    });
    EXPECT_EQ(w.world.body->maxLevel, 135);
    EXPECT_EQ(w.world.body->levelSpeed, c.loaded);
    EXPECT_EQ(w.world.body->levelWeight, c.loaded);
  }
}

// Speed starts at the last row and weight one below it, so a single scene shows the refused
// purchase and the last permitted one. The money far exceeds the prices, so a locked button can
// come only from the level limit.
TEST(PartManager, AtTheLastRowNothingMoreCanBeBoughtAndTheButtonsShowMax) {
  WorldScene w([] {
    kg::Prefs::SetInt("levelArmSpeed", 135);
    kg::Prefs::SetInt("levelArmWeight", 134);
  });
  ArmManager* arm = w.world.arm;
  w.hud.hud->energyCurrent = 1e10;
  w.runtime.Frame(1.0 / 60);
  EXPECT_FALSE(arm->buttonSpeed->interactable);
  EXPECT_TRUE(arm->textMaxSpeed->activeSelf());
  EXPECT_FALSE(arm->textCostSpeed->gameObject()->activeSelf());
  EXPECT_TRUE(arm->buttonWeight->interactable);
  EXPECT_FALSE(arm->textMaxWeight->activeSelf());

  arm->OnClickSpeed();  // refused even when called directly
  EXPECT_EQ(arm->levelSpeed, 135);
  EXPECT_EQ(w.money(), 1e10);

  arm->buttonWeight->onClick.Invoke();  // the last level that has a row
  EXPECT_EQ(arm->levelWeight, 135);
  w.runtime.Frame(1.0 / 60);
  EXPECT_FALSE(arm->buttonWeight->interactable);
  EXPECT_TRUE(arm->textMaxWeight->activeSelf());
  // The purchase above has spent money, so the balance is read again before the refused call is
  // checked.
  const double money = w.money();
  arm->OnClickWeight();
  EXPECT_EQ(arm->levelWeight, 135);
  EXPECT_EQ(w.money(), money);
}

// The fields are set directly and no frame runs, so the level must be worked out from them on the
// call. The halves drop: (3 + 4) / 2 gives 3 and (1 + 100) / 2 gives 50.
TEST(PartManager, PartLevelIsTheMeanOfSpeedAndWeightRoundedDown) {
  WorldScene w;
  struct Case {
    int speed, weight, level;
  };
  for (const Case c : {Case{1, 1, 1}, Case{3, 4, 3}, Case{4, 4, 4}, Case{1, 100, 50}}) {
    w.world.leg->levelSpeed = c.speed;
    w.world.leg->levelWeight = c.weight;
    EXPECT_EQ(w.world.leg->getCurrentPartLevel(), c.level) << c.speed << ", " << c.weight;
  }
}

}  // namespace
