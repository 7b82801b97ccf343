// [frame][SCR_Pool][offPool][SelfDestroy] pooled copies and timed lifetimes.
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "frame/DontDestroyV2.h"
#include "frame/SCR_Pool.h"
#include "frame/SelfDestroy.h"
#include "frame/offPool.h"
#include "platform/run/Runtime.h"
#include "platform/scene/Engine.h"

namespace {

using Objects = std::vector<kg::GameObject*>;

// Sets up two inactive templates with different lifetimes: Coin sits under a kept parent and
// survives a reload, while Spark belongs to the game scene. The pool's entries are static and
// outlast each test's engine, so tests do not start from a freshly built pool.
struct ScrPoolTest : ::testing::Test {
  kg::Runtime runtime;
  kg::Engine& engine = runtime.engine();

  void SetUp() override {
    engine.RegisterScene(1, "Game", [](kg::Scene& s) {
      // Kept across loads, as a template the pool can still use after a reload.
      auto* kept = s.CreateObject("Templates");
      kept->AddComponent<DontDestroyV2>();
      // A child of the kept object, so it moves to the persistent scene together with its parent.
      s.CreateObject("Coin", kept)->SetActive(false);
      s.CreateObject("Spark")->SetActive(false);  // dies with the scene
      // Stands away from the origin so that a copy's local and world positions differ once it is
      // parented here.
      s.CreateObject("Effects")->transform().SetLocalPosition({10, 0, 0});
    });
    engine.LoadSceneNow(1);
    runtime.Frame(1.0 / 60);
  }

  // Looked up on every call rather than stored. For Spark this matters, since a reload replaces
  // the object.
  kg::GameObject* Coin() { return engine.PersistentScene().Find("Templates/Coin"); }
  kg::GameObject* Spark() { return engine.ActiveScene()->Find("Spark"); }
};

TEST_F(ScrPoolTest, TakesMakeCopiesOnlyWhenNoneIsFree) {
  kg::GameObject* first = SCR_Pool::GetFreeObject(Coin());
  // The first copy is still active and so not free, which forces a second one.
  kg::GameObject* second = SCR_Pool::GetFreeObject(Coin());
  ASSERT_NE(first, second);
  EXPECT_TRUE(first->activeSelf());
  EXPECT_TRUE(second->activeSelf());
  EXPECT_EQ(first->scene(), engine.ActiveScene());
  EXPECT_EQ(first->parent(), nullptr);
  EXPECT_EQ(SCR_Pool::GetObjectList(Coin()), (Objects{first, second}));

  // Switching a copy off is all it takes to return it. The next take finds it and switches it on
  // again.
  first->SetActive(false);
  EXPECT_EQ(SCR_Pool::GetFreeObject(Coin()), first);
  EXPECT_TRUE(first->activeSelf());

  // Hidden only by its parent, a copy is still in use.
  auto* closed = engine.ActiveScene()->CreateObject("ClosedPanel");
  closed->SetActive(false);
  // second keeps its own active flag under the inactive parent, so it is not free. With first off,
  // the next take reuses first, and the one after that has to make third.
  second->SetParent(closed);
  first->SetActive(false);
  EXPECT_EQ(SCR_Pool::GetFreeObject(Coin()), first);
  kg::GameObject* third = SCR_Pool::GetFreeObject(Coin());
  EXPECT_EQ(SCR_Pool::GetObjectList(Coin()), (Objects{first, second, third}));
  // One entry per template, however many copies it has.
  EXPECT_EQ(SCR_Pool::entries.size(), 1u);
}

TEST_F(ScrPoolTest, DeactivateAllDetachesEveryCopyWhereItStandsAndSwitchesItOff) {
  kg::GameObject* effects = engine.ActiveScene()->Find("Effects");
  kg::GameObject* coin = SCR_Pool::GetFreeObject(Coin());
  coin->SetParent(effects);
  // Set after parenting, so it is relative to Effects: 10 + 1 gives the world x of 11 expected
  // below, which the copy must keep when it is detached.
  coin->transform().SetLocalPosition({1, 2, 0});
  // A copy of another template, to show that the call covers every entry and not just one.
  kg::GameObject* spark = SCR_Pool::GetFreeObject(Spark());

  SCR_Pool::DeactivateAllObject();
  EXPECT_EQ(coin->parent(), nullptr);
  EXPECT_EQ(coin->transform().position(), (kg::Vector3{11, 2, 0}));
  EXPECT_FALSE(coin->activeSelf());
  EXPECT_FALSE(spark->activeSelf());
  // The detached copy is free again and is reused, not replaced.
  EXPECT_EQ(SCR_Pool::GetFreeObject(Coin()), coin);
}

TEST_F(ScrPoolTest, FlushForgetsTheEntriesButLeavesTheCopies) {
  kg::GameObject* old = SCR_Pool::GetFreeObject(Coin());
  // Switched off so that it would be reused if the pool still knew it. Getting a different object
  // proves that the entry was dropped.
  old->SetActive(false);
  SCR_Pool::Flush();
  EXPECT_TRUE(SCR_Pool::entries.empty());
  kg::GameObject* fresh = SCR_Pool::GetFreeObject(Coin());
  EXPECT_NE(fresh, old);
  EXPECT_EQ(engine.ActiveScene()->Find(old->name()), old);
  EXPECT_EQ(SCR_Pool::GetObjectList(Coin()), Objects{fresh});
}

TEST_F(ScrPoolTest, CopiesAndTemplatesDestroyedWithTheirSceneLeaveThePool) {
  kg::GameObject* resting = SCR_Pool::GetFreeObject(Coin());
  kg::GameObject* destroyedByHand = SCR_Pool::GetFreeObject(Coin());
  resting->SetActive(false);
  SCR_Pool::GetFreeObject(Spark());
  engine.Destroy(destroyedByHand);
  // The list is read after the frame has completed the destruction, and only the surviving copy is
  // left in it.
  runtime.Frame(1.0 / 60);
  ASSERT_EQ(SCR_Pool::GetObjectList(Coin()), Objects{resting});

  engine.LoadScene(1);
  runtime.Frame(1.0 / 60);
  // The kept template's entry stays, empty; the scene template's entry went with it.
  ASSERT_EQ(SCR_Pool::entries.size(), 1u);
  EXPECT_EQ(SCR_Pool::entries[0].template_, Coin());
  EXPECT_TRUE(SCR_Pool::GetObjectList(Coin()).empty());
  // Run between the reload and the next take to show that no destroyed copy is still reached
  // through the pool.
  SCR_Pool::DeactivateAllObject();
  kg::GameObject* fresh = SCR_Pool::GetFreeObject(Coin());
  EXPECT_EQ(fresh->scene(), engine.ActiveScene());
  EXPECT_EQ(SCR_Pool::GetObjectList(Coin()), Objects{fresh});
}

TEST_F(ScrPoolTest, NullTemplateIsRefusedWithItsOperationNamed) {
  // Pairs each operation's name with a call to it. The lambdas capture nothing, so they convert to
  // plain function pointers.
  for (auto [name, call] : std::vector<std::pair<std::string, void (*)()>>{
           {"GetFreeObject", [] { SCR_Pool::GetFreeObject(nullptr); }},
           {"GetObjectList", [] { SCR_Pool::GetObjectList(nullptr); }}}) {
    try {
      call();
      // Reached only if the call returned without throwing.
      ADD_FAILURE() << name << " accepted a null template";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
    }
  }
}

// The inner block ends the first engine while the static entries still refer to its objects. The
// pool has to notice the change of engine and drop those entries without reading them.
TEST(ScrPoolAcrossEnginesTest, EntriesOfAnEndedEngineAreDroppedUnread) {
  {
    kg::Runtime firstRun;
    kg::Engine& first = firstRun.engine();
    first.RegisterScene(0, "A", [](kg::Scene& s) { s.CreateObject("Coin"); });
    first.LoadSceneNow(0);
    SCR_Pool::GetFreeObject(first.ActiveScene()->Find("Coin"));
    ASSERT_EQ(SCR_Pool::entries.size(), 1u);
  }
  kg::Runtime secondRun;
  kg::Engine& second = secondRun.engine();
  second.RegisterScene(0, "B", [](kg::Scene& s) { s.CreateObject("Gem")->SetActive(false); });
  second.LoadSceneNow(0);
  kg::GameObject* gem = second.ActiveScene()->Find("Gem");
  SCR_Pool::DeactivateAllObject();  // would touch the first engine's freed copy
  EXPECT_TRUE(SCR_Pool::entries.empty());
  SCR_Pool::GetFreeObject(gem);
  // Only the Gem entry exists, so nothing from the first engine came back with the new take.
  ASSERT_EQ(SCR_Pool::entries.size(), 1u);
  EXPECT_EQ(SCR_Pool::entries[0].template_, gem);
}

enum class Act { ActivateObject, DeactivateObject, ReenableComponent };

// One timeline for the test below. The acts must be in ascending time order, because the loop
// stops at the first one that is not yet due.
struct OffCase {
  const char* name;
  std::vector<std::pair<double, Act>> acts;  // seconds from the start, what the test does
  std::vector<double> switchOffs;            // seconds at which offPool switched the object off
};

// Found by GoogleTest through the argument's type, so a failing case prints its name instead of
// raw bytes.
void PrintTo(const OffCase& c, std::ostream* os) {
  *os << c.name;
}

class OffPoolTest : public ::testing::TestWithParam<OffCase> {};

// Replays a case in frames of 0.1 s: it performs the acts that are due, steps one frame, and
// records the time if the object went from on to off within that frame.
TEST_P(OffPoolTest, SwitchesOffTwoSecondsAfterEachActivation) {
  const OffCase& c = GetParam();
  kg::Runtime runtime;
  kg::Engine& engine = runtime.engine();
  engine.RegisterScene(0, "Game", [](kg::Scene& s) {
    auto* spark = s.CreateObject("Spark");
    spark->AddComponent<offPool>();
    // Starts inactive so that the first activation comes from the case's own acts.
    spark->SetActive(false);
  });
  engine.LoadSceneNow(0);
  runtime.Frame(0.1);
  kg::GameObject* spark = engine.ActiveScene()->Find("Spark");
  const double start = engine.time().time;
  size_t next = 0;
  std::vector<double> offs;
  // Runs past the latest expected switch-off at 4.5 s, so an extra one soon after it would be
  // caught too.
  while (engine.time().time - start < 6) {
    const double now = engine.time().time - start;
    // The small tolerance absorbs rounding from adding up 0.1 s steps. Without it an act due at
    // 0.5 could slip a frame if the clock read slightly less.
    for (; next < c.acts.size() && c.acts[next].first <= now + 1e-9; ++next)
      switch (c.acts[next].second) {
        case Act::ActivateObject:
          spark->SetActive(true);
          break;
        case Act::DeactivateObject:
          spark->SetActive(false);
          break;
        case Act::ReenableComponent:
          // Toggles the component alone while the object stays active. The wait is expected to
          // start over: re-enabled at 1.0, off at 3.0.
          spark->GetComponent<offPool>()->SetEnabled(false);
          spark->GetComponent<offPool>()->SetEnabled(true);
          break;
      }
    // Read after the acts, so a switch-off by the test itself, such as the one at 0.5, is not
    // counted as offPool's.
    const bool wasOn = spark->activeSelf();
    runtime.Frame(0.1);
    if (wasOn && !spark->activeSelf()) offs.push_back(engine.time().time - start);
  }
  // Stops the test on a count mismatch, which keeps the indexing below in range.
  ASSERT_EQ(offs.size(), c.switchOffs.size()) << c.name;
  for (size_t i = 0; i < offs.size(); ++i) EXPECT_NEAR(offs[i], c.switchOffs[i], 1e-6) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Activations, OffPoolTest,
    ::testing::Values(OffCase{"one activation", {{0, Act::ActivateObject}}, {2.0}},
                      OffCase{"switched off by hand and on again within 2 s",
                              {{0, Act::ActivateObject},
                               {0.5, Act::DeactivateObject},
                               {1.0, Act::ActivateObject}},
                              {3.0}},
                      OffCase{"component re-enabled within 2 s",
                              {{0, Act::ActivateObject}, {1.0, Act::ReenableComponent}},
                              {3.0}},
                      OffCase{"activated again after switching off",
                              {{0, Act::ActivateObject}, {2.5, Act::ActivateObject}},
                              {2.0, 4.5}}));

TEST(SelfDestroyTest, ObjectGoesTwoSecondsAfterItsFirstRun) {
  kg::Runtime runtime;
  kg::Engine& engine = runtime.engine();
  engine.RegisterScene(0, "Game",
                       [](kg::Scene& s) { s.CreateObject("Hit")->AddComponent<SelfDestroy>(); });
  engine.LoadSceneNow(0);
  runtime.Frame(0.1);  // first run
  // Taken after the first frame, because the two seconds are measured from the first run and not
  // from the load.
  const double start = engine.time().time;
  double gone = -1;
  // The 5 s limit ends the loop if the object never goes. gone then stays at -1 and the final
  // check fails.
  while (gone < 0 && engine.time().time - start < 5) {
    runtime.Frame(0.1);
    if (!engine.ActiveScene()->Find("Hit")) gone = engine.time().time - start;
  }
  EXPECT_NEAR(gone, 2.0, 1e-6);
}

}  // namespace
