// Machines and size: the stored size at creation, one machine on show, the match models.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "gym/GymController.h"
#include "platform/run/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/store/Prefs.h"

namespace {

// Builds a small scene by hand around one GymController and checks which models and machines it
// switches on for each character size. The constructor puts the stored size in place, registers
// the scene and loads it, so a finished Gym is ready to query. Every machine and match model also
// goes into one flat list, which lets a test count what is on show across all arrays; the two
// player models stay out of that count.
struct Gym {
  kg::Runtime runtime;
  kg::Engine& engine = runtime.engine();
  GymController* gym = nullptr;
  std::vector<kg::GameObject*> all;

  explicit Gym(int storedSize) {
    // Written before the scene loads, because the controller picks its size up at creation. A
    // negative argument leaves the key absent.
    if (storedSize >= 0) kg::Prefs::SetInt("playerSize", storedSize);
    engine.RegisterScene(1, "Game", [this](kg::Scene& s) {
      kg::GameObject* root = s.CreateObject("Gym");
      gym = root->AddComponent<GymController>();
      gym->playerSmall = s.CreateObject("PlayerSmall", root);
      gym->playerBig = s.CreateObject("PlayerBig", root);
      // Hidden at the start, so seeing it active after the load proves the controller switched it
      // on.
      gym->playerBig->SetActive(false);
      auto machines = [&](const char* name, int n) {
        std::vector<kg::GameObject*> out;
        kg::GameObject* group = s.CreateObject(name, root);
        for (int i = 0; i < n; ++i) {
          kg::GameObject* m = s.CreateObject("Machine" + std::to_string(i), group);
          // Each machine starts hidden, so Shown() begins at 0 and counts only what the controller
          // activates.
          m->SetActive(false);
          out.push_back(m);
          all.push_back(m);
        }
        return out;
      };
      gym->armMachines = machines("ArmSmall", 3);
      gym->legMachines = machines("LegSmall", 2);
      gym->bodyMachines = machines("BodySmall", 3);
      gym->armMachinesBigPlayer = machines("ArmBig", 3);
      gym->legMachinesBigPlayer = machines("LegBig", 2);
      gym->bodyMachinesBigPlayer = machines("BodyBig", 3);
      gym->smallSizeFighters = machines("SmallFighters", 2);
      gym->bigSizeFighters = machines("BigFighters", 2);
    });
    engine.LoadSceneNow(1);
  }
  int Shown() const {
    int n = 0;
    for (const kg::GameObject* m : all) n += m->activeSelf() ? 1 : 0;
    return n;
  }
};

TEST(GymController, AStoredBigSizeShowsTheBigModelAtCreationAndOtherValuesLeaveTheScene) {
  struct Case {
    int stored;  // -1: absent
    CharacterSize size;
    bool bigShown;
  };
  // 1 is neither of the values written for a size (0 for Small, 2 for Big) and still reads as
  // Small.
  for (const Case c : {Case{-1, CharacterSize::Small, false}, Case{0, CharacterSize::Small, false},
                       Case{1, CharacterSize::Small, false}, Case{2, CharacterSize::Big, true}}) {
    SCOPED_TRACE(c.stored);
    Gym g(c.stored);
    EXPECT_EQ(g.gym->currentCharSize, c.size);
    EXPECT_EQ(g.gym->playerBig->activeSelf(), c.bigShown);
    EXPECT_EQ(g.gym->playerSmall->activeSelf(), !c.bigShown);
    EXPECT_EQ(SingletonComponent<GymController>::Instance(), g.gym);
  }
}

TEST(GymController, OneMachineShowsAtATimeFromTheArraysOfTheCurrentSize) {
  {
    // The inner block ends this Gym before the next is built, so two runtimes never exist at once.
    Gym g(2);
    g.gym->changeMachine(0, BodyPart::Arm);
    EXPECT_TRUE(g.gym->armMachinesBigPlayer[0]->activeSelf());
    g.gym->changeMachine(1, BodyPart::Leg);
    EXPECT_TRUE(g.gym->legMachinesBigPlayer[1]->activeSelf());
    EXPECT_FALSE(g.gym->armMachinesBigPlayer[0]->activeSelf());
    EXPECT_EQ(g.gym->lastMachine, g.gym->legMachinesBigPlayer[1]);
    EXPECT_EQ(g.Shown(), 1);
  }
  Gym small(0);
  small.gym->changeMachine(2, BodyPart::Body);
  EXPECT_TRUE(small.gym->bodyMachines[2]->activeSelf());
  EXPECT_EQ(small.Shown(), 1);
}

TEST(GymController, AMachineNumberWithoutAMachineStopsWithTheArrayNamed) {
  Gym g(0);
  try {
    // There are two leg machines, so 2 is one past the last index; the arm and body arrays, with
    // three, would accept it.
    g.gym->changeMachine(2, BodyPart::Leg);
    FAIL() << "expected std::logic_error";
  } catch (const std::logic_error& e) {
    EXPECT_NE(std::string(e.what()).find("machine 2 of the Small leg machines"), std::string::npos)
        << e.what();
  }
}

TEST(GymController, OnlyBigAndSmallAreStored) {
  struct Case {
    CharacterSize size;
    int stored;  // -1: nothing written
  };
  // Medium comes last on purpose of the check: its -1 holds only if each new Gym starts with an
  // empty store, without the 2 and 0 written before.
  for (const Case c : {Case{CharacterSize::Big, 2}, Case{CharacterSize::Small, 0},
                       Case{CharacterSize::Medium, -1}}) {
    Gym g(-1);
    g.gym->setNewPlayerSize(c.size);
    EXPECT_EQ(g.gym->currentCharSize, c.size);
    EXPECT_EQ(kg::Prefs::GetInt("playerSize", -1), c.stored);
  }
}

TEST(GymController, TheMatchModelsOfTheCurrentSizeShowAndHide) {
  for (const int stored : {0, 2}) {
    Gym g(stored);
    const auto& mine = stored == 2 ? g.gym->bigSizeFighters : g.gym->smallSizeFighters;
    g.gym->ShowOrHideMatchInfoModels(true);
    EXPECT_TRUE(mine[0]->activeSelf() && mine[1]->activeSelf());
    // Two of the twenty listed objects, so the other size's models and the machines stay hidden
    // too.
    EXPECT_EQ(g.Shown(), 2);
    g.gym->ShowOrHideMatchInfoModels(false);
    EXPECT_EQ(g.Shown(), 0);
  }
  Gym medium(0);
  medium.gym->setNewPlayerSize(CharacterSize::Medium);
  medium.gym->ShowOrHideMatchInfoModels(true);
  EXPECT_EQ(medium.Shown(), 0);
}

}  // namespace
