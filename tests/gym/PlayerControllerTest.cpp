// The trained character on the gym world's own scene: the payout clock, taps, the reward
// boost, camera drags and the workout poses.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "WorldTestScene.h"
#include "data/RemoteFirebase.h"
#include "gym/ArmManager.h"
#include "gym/BodyManager.h"
#include "gym/DataManager.h"
#include "gym/Exercises.h"
#include "gym/GymController.h"
#include "gym/LegManager.h"
#include "gym/PlayerController.h"
#include "platform/motion/Animator.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Widgets.h"

namespace {

using gymtest::WorldScene;

// This is the animator's own speed, with the open page's pace and a running boost already in it.
float Speed(const WorldScene& w) {
  return w.world.player->anim->speed;
}

// Finds the clones of a template among the parent's direct children: the name must start with the
// prefix but be longer, which leaves out the template itself. Objects already marked for
// destruction are skipped, since they can still be listed until the frame ends.
std::vector<kg::GameObject*> CopiesOf(kg::GameObject* parent, const std::string& prefix) {
  std::vector<kg::GameObject*> out;
  for (kg::GameObject* c : parent->children())
    if (c->name().rfind(prefix, 0) == 0 && c->name() != prefix && !c->destroyPending())
      out.push_back(c);
  return out;
}

// The reads fall just before and after the payouts at 3 s and 6 s: at 2.9 s nothing is paid, at
// 3.1 s one payout makes 100 into 175, and at 6.1 s the second makes 250. Experience grows by 25
// with each of the two.
TEST(PlayerController, PaysIncomeAndExperienceOncePerRepetitionStartingOnePeriodAfterStart) {
  WorldScene w;
  // Fresh start: the first-start 100, nothing earned yet; level-1 income is 20 + 25 + 30.
  ASSERT_EQ(w.money(), 100);
  EXPECT_EQ(PlayerController::Income(), 75);
  w.Run(2.9);
  EXPECT_EQ(w.money(), 100);
  EXPECT_EQ(w.hud.hud->playerExp, 0);
  w.Run(0.2);
  EXPECT_EQ(w.money(), 175);
  EXPECT_EQ(w.hud.hud->playerExp, 25);
  w.Run(3);
  EXPECT_EQ(w.money(), 250);
  EXPECT_EQ(w.hud.hud->playerExp, 50);
}

TEST(PlayerController, IncomeSumsThePartsAtTheirWeightLevelsAndRoundsHalvesToEven) {
  // The built-in idle table with level 2 changed to multiply 1.1: 1.1 x 13 + 1.1 x 14 + 1.1 x 15
  // = 46.2 as floats, so 46.
  nlohmann::json table = nlohmann::json::parse(RemoteFirebase::DefaultText("idle"));
  // The rows count from zero, so index 1 is level 2, the level all three weights are stored at
  // below.
  table["data"][1].update(
      {{"incomeArm", 13}, {"incomeLeg", 14}, {"incomeBody", 15}, {"multiply", 1.1}});
  const std::string idle = table.dump();
  WorldScene w(
      [] {
        kg::Prefs::SetInt("levelArmWeight", 2);
        kg::Prefs::SetInt("levelLegWeight", 2);
        kg::Prefs::SetInt("levelBodyWeight", 2);
      },
      [idle](WorldScene&, kg::Scene& s) {
        // The table is replaced on the scene's own component in the second callback, so the
        // managers work from this text and not from the built-in one.
        s.Find("GameData")->GetComponent<RemoteFirebase>()->idle = idle;
      });
  EXPECT_EQ(PlayerController::Income(), 46);
  // The speed levels do not count: only weight sets the income.
  w.world.arm->levelSpeed = 50;
  EXPECT_EQ(PlayerController::Income(), 46);
}

// A boost adds 2 to the pace, so 1 becomes 3. The second tap comes 1.0 s in; had it restarted the
// 1.5 s, the pace would still be 3 at the reads half a second later.
TEST(PlayerController, ATapBoostsThePaceForOneAndAHalfSecondsAndTapsDuringItChangeNothing) {
  WorldScene w;
  const kg::Vector2 at = w.ScreenPointOf(w.world.character);
  ASSERT_FLOAT_EQ(Speed(w), 1);
  w.Tap(at);
  EXPECT_FLOAT_EQ(Speed(w), 3);
  EXPECT_TRUE(w.world.player->tapEffOnPlayer->activeSelf());
  w.Run(1.0);
  w.Tap(at);  // neither extends nor restarts the boost
  w.Run(0.5);
  EXPECT_FLOAT_EQ(Speed(w), 1);
  EXPECT_FALSE(w.world.player->isTap);
  EXPECT_FALSE(w.world.player->tapEffOnPlayer->activeSelf());
}

// The cover is fully transparent, so what stops the tap is its place above the character in the
// interface, not anything drawn.
TEST(PlayerController, ATapOnAnInterfaceElementLyingOverTheCharacterDoesNotBoost) {
  WorldScene w({}, [](WorldScene& ws, kg::Scene& s) {
    content::MakeImage(s, "Cover", ws.hud.mainCanvas, {0, 0}, {1242, 2208}, kg::Color::clear());
  });
  w.Tap(w.ScreenPointOf(w.world.character));
  EXPECT_FALSE(w.world.player->isTap);
  EXPECT_FLOAT_EQ(Speed(w), 1);
}

// The first reward would end at 30 s. The second starts at 20 s and ends at 50 s, so the boost
// must still hold at 31 s and be gone by 50.5 s. The pace stays at 3 rather than 5, so two rewards
// do not add up.
TEST(PlayerController, ASecondRewardWithinThirtySecondsIsNotCutShortByTheFirst) {
  WorldScene w;
  PlayerController* p = w.world.player;
  p->EnergyRewardAutoTap();
  EXPECT_FLOAT_EQ(Speed(w), 3);
  w.Tap(w.ScreenPointOf(w.world.character));  // ignored while the reward runs
  EXPECT_FALSE(p->tapEffOnPlayer->activeSelf());
  w.Run(20);
  p->EnergyRewardAutoTap();
  w.Run(11);  // past the end of the first reward
  EXPECT_TRUE(p->isTap);
  EXPECT_FLOAT_EQ(Speed(w), 3);
  w.Run(19.5);
  EXPECT_FALSE(p->isTap);
  EXPECT_FLOAT_EQ(Speed(w), 1);
}

// The arm page is open at the start, so the stored leg level has no effect on the pace until the
// leg page opens. The reward's 2 is added on top of whichever page is open: 1.8293 + 2 on the leg
// page, then 1 + 2 after the switch back to the arm page.
TEST(PlayerController, TheOpenPanelsSpeedLevelSetsThePace) {
  WorldScene w([] { kg::Prefs::SetInt("levelLegSpeed", 11); });  // leg speed 1.8293
  EXPECT_FLOAT_EQ(Speed(w), 1);
  w.hud.hud->OnClickButtonLeg();
  EXPECT_EQ(DataManager::Instance->numPartOpening, 1);
  EXPECT_FLOAT_EQ(Speed(w), 1.8293f);
  w.world.player->EnergyRewardAutoTap();
  EXPECT_FLOAT_EQ(Speed(w), 3.8293f);
  w.hud.hud->OnClickButtonArm();
  EXPECT_FLOAT_EQ(Speed(w), 3);
}

// Moves of 5 and exactly 10 pixels a frame leave the rig at 0, since the threshold must be
// exceeded. Moves of 30 turn it until it stops at 5 degrees, on the side the pointer moves to.
TEST(PlayerController, DraggingTurnsTheCameraRigOnlyOnMovesOverTenPixelsAndWithinFiveDegrees) {
  struct Case {
    float dxPerFrame;  // pointer move per frame, pixels; positive is to the right
    float finalYaw;
  };
  for (const Case c : {Case{5, 0}, Case{-10, 0}, Case{30, 5}, Case{-30, -5}}) {
    SCOPED_TRACE(c.dxPerFrame);
    WorldScene w;
    kg::Vector2 at = w.ScreenPointOf(w.world.character);
    kg::Input::SetPointer(at);
    kg::Input::PressPointer();
    // The press gets a frame of its own on the character, so the drag begins there before the
    // pointer moves.
    w.runtime.Frame(1.0 / 60);
    // Ninety frames are 1.5 s of dragging, and the limits are checked in each one, so an overshoot
    // that is later corrected would also fail.
    for (int i = 0; i < 90; ++i) {
      at.x += c.dxPerFrame;
      kg::Input::SetPointer(at);
      w.runtime.Frame(1.0 / 60);
      const float yaw = w.world.cameraRig->transform().localEulerAngles().y;
      ASSERT_GE(yaw, -5.0f);
      ASSERT_LE(yaw, 5.0f);
    }
    kg::Input::ReleasePointer();
    w.runtime.Frame(1.0 / 60);
    // The yaw is compared after 0.6 s at rest, so the final value is one that outlasts the
    // release.
    w.Run(0.6);
    EXPECT_FLOAT_EQ(w.world.cameraRig->transform().localEulerAngles().y, c.finalYaw);
    EXPECT_FALSE(w.world.player->isDragging);
  }
}

// Counts the objects' own active flags; a hidden parent does not lower the number.
int ShownCount(const std::vector<kg::GameObject*>& objects) {
  int n = 0;
  for (const kg::GameObject* o : objects) n += o->activeSelf() ? 1 : 0;
  return n;
}

// The exercise passed in does not settle the pose alone: the weight level of its part chooses too.
// Arm1 at level 25 plays "Arm2" on the second arm machine, and Body1 at levels 1, 11, 21 and 31
// uses machines 0, 1, 2 and 0 again.
TEST(PlayerController, EachExercisePosesTheCharacterAtItsMachineWithItsClip) {
  struct Case {
    Exercises exercise;
    int weightLevel;  // of the exercise's own part
    const char* trigger;
    BodyPart machinePart;
    int machine;
    // The pieces shown grow with the weight level. The leg machine has 1 at level 1, 2 at level 11
    // and 5 at level 41, and still 5 at level 90; the third arm machine has 2, 4 and 6 at levels
    // 24, 25 and 28.
    int legPieces, arm3Pieces;
    float yaw;
    kg::Vector3 position;
    int openPage;
  };
  const kg::Vector3 arm{-0.34f, 0, -6.59f}, leg{-0.4f, 0, -6.4f}, body{-0.52f, 0, -6.71f};
  const Case cases[] = {
      {Exercises::Arm1, 1, "Arm1", BodyPart::Arm, 0, 0, 0, 230, arm, 0},
      {Exercises::Arm2, 11, "Arm2", BodyPart::Arm, 1, 0, 0, 230, arm, 0},
      {Exercises::Arm1, 25, "Arm2", BodyPart::Arm, 1, 0, 0, 230, arm, 0},
      {Exercises::Arm3, 24, "Arm3", BodyPart::Arm, 2, 0, 2, 66.6f, arm, 0},
      {Exercises::Arm3, 25, "Arm3", BodyPart::Arm, 2, 0, 4, 66.6f, arm, 0},
      {Exercises::Arm3, 28, "Arm3", BodyPart::Arm, 2, 0, 6, 66.6f, arm, 0},
      {Exercises::Leg1, 1, "Leg1", BodyPart::Leg, 0, 1, 0, 40, leg, 1},
      {Exercises::Leg2, 11, "Leg1", BodyPart::Leg, 0, 2, 0, 40, leg, 1},
      {Exercises::Leg3, 41, "Leg1", BodyPart::Leg, 0, 5, 0, 40, leg, 1},
      {Exercises::Leg1, 90, "Leg1", BodyPart::Leg, 0, 5, 0, 40, leg, 1},
      {Exercises::Body1, 1, "Body1", BodyPart::Body, 0, 0, 0, 210, body, 2},
      {Exercises::Body1, 6, "Body2", BodyPart::Body, 0, 0, 0, 210, body, 2},
      {Exercises::Body1, 11, "Body1", BodyPart::Body, 1, 0, 0, 210, body, 2},
      {Exercises::Body1, 21, "Body1", BodyPart::Body, 2, 0, 0, 210, body, 2},
      {Exercises::Body1, 31, "Body1", BodyPart::Body, 0, 0, 0, 210, body, 2},
      {Exercises::ComingSoon, 0, "Arm1", BodyPart::Arm, 0, 0, 0, 210, {-0.6f, 0, -6.87f}, 0},
  };
  // One scene serves all the cases, so each starts from what the one before left behind.
  WorldScene w;
  PlayerController* p = w.world.player;
  GymController* gym = w.world.gym;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.trigger) + " at weight level " + std::to_string(c.weightLevel));
    w.world.arm->levelWeight = w.world.leg->levelWeight = w.world.body->levelWeight = c.weightLevel;
    // The page and the pieces are reset by hand so that the values read below come from this call.
    // The machines are left as they were, so the count of one also shows that the previous machine
    // was put away.
    DataManager::Instance->numPartOpening = 0;
    for (kg::GameObject* piece : p->legMachineObjects) piece->SetActive(false);
    for (kg::GameObject* piece : p->arm3MachineObjects) piece->SetActive(false);
    p->PlayWorkoutAnim(c.exercise);

    EXPECT_EQ(p->lastAnim, c.trigger);
    // The index in the table counts within one part's list, so the list has to be picked by part
    // first.
    const std::vector<kg::GameObject*>& machines = c.machinePart == BodyPart::Arm ? gym->armMachines
                                                   : c.machinePart == BodyPart::Leg
                                                       ? gym->legMachines
                                                       : gym->bodyMachines;
    EXPECT_EQ(gym->lastMachine, machines[static_cast<size_t>(c.machine)]);
    EXPECT_TRUE(gym->lastMachine->activeSelf());
    EXPECT_EQ(
        ShownCount(gym->armMachines) + ShownCount(gym->legMachines) + ShownCount(gym->bodyMachines),
        1);
    EXPECT_EQ(ShownCount(p->legMachineObjects), c.legPieces);
    EXPECT_EQ(ShownCount(p->arm3MachineObjects), c.arm3Pieces);
    const kg::Transform& t = w.world.character->transform();
    EXPECT_FLOAT_EQ(t.localEulerAngles().y, c.yaw);
    EXPECT_EQ(t.localPosition(), c.position);
    EXPECT_EQ(DataManager::Instance->numPartOpening, c.openPage);
  }
}

// At arm weight level 1, Arm1 and Arm2 both lead to the "Arm1" clip. After about a second of play
// the second call must let the time run on; a restart would read about 0.1 s. Arm3 is a real
// change, so there the time does begin again.
TEST(PlayerController, ChoosingTheSameClipAgainDoesNotRestartIt) {
  WorldScene w;
  PlayerController* p = w.world.player;
  p->PlayWorkoutAnim(Exercises::Arm1);
  w.Run(1.0);
  const float into = p->anim->time();
  ASSERT_GT(into, 0.9f);
  p->PlayWorkoutAnim(Exercises::Arm2);  // arm weight level 1: still "Arm1"
  w.Run(0.1);
  EXPECT_GT(p->anim->time(), into);
  p->PlayWorkoutAnim(Exercises::Arm3);
  w.Run(0.1);
  EXPECT_EQ(p->anim->currentClip(), "ArmPulldown");
  EXPECT_LT(p->anim->time(), 0.2f);
}

// A coin takes off 0.8 s before the next payout. At speed 1 the period is 3 s, so it leaves 2.2 s
// after the last payout; at speed 4 the period is 0.75 s, which gives -0.05 s, and the coin leaves
// at once.
TEST(PlayerController, FlyingMoneyShowsTheIncomeAndIsGoneEightTenthsOfASecondAfterTakeOff) {
  for (const float boost : {0.f, 3.f}) {  // speed 1, and 4 where the take-off delay is negative
    SCOPED_TRACE(boost);
    WorldScene w;
    w.world.player->speedBoost = boost;
    w.world.player->ChangeAnimSpeed();
    w.Run(3.0);  // past the first payout, whose period was set at speed 1
    const double paid = w.money();
    ASSERT_EQ(paid, 175);
    const double period = 3 / (1 + boost);
    // The negative delay is clamped to zero, and the extra 0.05 s puts the look just after
    // take-off.
    w.Run(std::max(period - 0.8, 0.0) + 0.05);
    std::vector<std::string> names;
    for (kg::GameObject* coin : CopiesOf(w.hud.mainCanvas, "MoneyEffect")) {
      names.push_back(coin->name());
      EXPECT_EQ(coin->GetChild(0)->GetComponent<kg::Text>()->text, "75");
    }
    ASSERT_FALSE(names.empty());
    w.Run(0.8);
    // At speed 4 newer coins may already be flying, so the check is that the noted names are gone,
    // not that no coin is left. Names are compared because the earlier objects may have been
    // destroyed.
    for (kg::GameObject* coin : CopiesOf(w.hud.mainCanvas, "MoneyEffect"))
      for (const std::string& n : names) EXPECT_NE(coin->name(), n);
    EXPECT_GT(w.money(), paid);
  }
}

// Ten seconds would bring several payouts if the clock ran on while the character is hidden. After
// playLastAnim the leg exercise goes on at the leg page's own speed, with the reward dropped
// although its thirty seconds are not over.
TEST(PlayerController, HidingTheCharacterStopsTheClockAndPlayLastAnimRestartsItWithoutTheBoost) {
  WorldScene w;
  PlayerController* p = w.world.player;
  p->PlayWorkoutAnim(Exercises::Leg1);
  p->EnergyRewardAutoTap();
  w.world.character->SetActive(false);
  const double money = w.money();
  w.Run(10);
  EXPECT_EQ(w.money(), money);
  w.world.character->SetActive(true);
  p->playLastAnim();
  EXPECT_FALSE(p->isTap);
  EXPECT_FLOAT_EQ(Speed(w), w.world.leg->animSpeed);
  EXPECT_EQ(w.hud.moneyCount->transform()->localScale(), w.hud.moneyCount->scaleToPos);
  // The restarted clock begins a whole new period, so 3.1 s brings exactly one payout of 75.
  w.Run(3.1);
  EXPECT_EQ(w.money(), money + 75);
}

// The mark stands at height 2 and the effect must appear at height 0 with the same x and z.
TEST(PlayerController, TheLevelUpEffectAppearsOnTheFloorBelowItsMarkAndRemovesItself) {
  WorldScene w;
  PlayerController* p = w.world.player;
  p->levelUpPos->transform().SetPosition({1, 2, -6});
  p->createLevelUpEffect();
  w.runtime.Frame(1.0 / 60);
  kg::GameObject* effect = nullptr;
  // The effect is looked for among the scene's roots, as it is not a child of the mark or the
  // character.
  for (kg::GameObject* root : w.engine.ActiveScene()->Roots())
    if (root->name().rfind("LevelUpEffect", 0) == 0) effect = root;
  ASSERT_NE(effect, nullptr);
  EXPECT_TRUE(effect->activeInHierarchy());
  EXPECT_EQ(effect->transform().position(), (kg::Vector3{1, 0, -6}));
  w.Run(2.1);
  for (kg::GameObject* root : w.engine.ActiveScene()->Roots())
    EXPECT_NE(root->name().rfind("LevelUpEffect", 0), 0u) << root->name();
}

// AnimEnergy makes two copies under the start object with different lifetimes: at 1.25 s the text
// is gone while the burst remains, and at 1.55 s both are gone.
TEST(PlayerController, AnimEnergyFloatsTheIncomeTowardsTheCounterAndClearsUpAfterItself) {
  WorldScene w;
  PlayerController* p = w.world.player;
  kg::GameObject* start = p->startPosMoneyMoveTo;
  p->AnimEnergy();
  auto texts = CopiesOf(start, "TextMoney");
  ASSERT_EQ(texts.size(), 1u);
  ASSERT_EQ(CopiesOf(start, "EnergyBurst").size(), 1u);
  EXPECT_EQ(texts[0]->GetChild(0)->GetComponent<kg::Text>()->text, "75");
  // The distance is taken before any frame runs, so it is the text's starting point; a smaller one
  // at 0.6 s shows that it moves towards the counter.
  const float before =
      (texts[0]->transform().position() - p->posMoneyMoveTo->transform().position()).Magnitude();
  w.Run(0.6);
  const float during =
      (texts[0]->transform().position() - p->posMoneyMoveTo->transform().position()).Magnitude();
  EXPECT_LT(during, before);
  w.Run(0.65);  // 1.25 s: the text is gone, the burst still shows
  // The copies are looked up afresh here, because the pointers in texts may no longer refer to
  // live objects.
  EXPECT_TRUE(CopiesOf(start, "TextMoney").empty());
  EXPECT_EQ(CopiesOf(start, "EnergyBurst").size(), 1u);
  w.Run(0.3);
  EXPECT_TRUE(CopiesOf(start, "EnergyBurst").empty());
}

}  // namespace
