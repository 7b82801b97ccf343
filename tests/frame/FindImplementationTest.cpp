// [frame][FindImplementation] a lower folder finding the component above it that implements
// its interface, as that component's own static instance would answer.
#include <gtest/gtest.h>

#include "frame/FindImplementation.h"
#include "platform/run/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace {

// Tests a lookup that hands back a scene component through an interface the component also
// implements. The fixture loads a scene that starts with a non-implementing component only, then
// each fixture test adds one implementer and checks the lookup against that object's state:
// running, switched off, never woken or destroyed. The implementer registers nothing itself, so
// the answer must come from the engine's objects. A last test asks with no engine running.
class Greeter {
 public:
  virtual int Greet() const = 0;

 protected:
  // Protected and non-virtual, so code holding a Greeter pointer cannot delete the component
  // through it.
  ~Greeter() = default;
};

class GreeterComponent : public kg::Component, public Greeter {
  KG_COMPONENT(GreeterComponent)

 public:
  explicit GreeterComponent(int greeting = 0) : value(greeting) {}
  int Greet() const override { return value; }
  int value;
};

// Gives the lookup a component it has to pass over, so a null answer is not merely the result of
// an empty scene.
class Bystander : public kg::Component {
  KG_COMPONENT(Bystander)
};

struct FindImplementationTest : ::testing::Test {
  kg::Runtime runtime;
  // Must stay below runtime: members are initialised in declaration order and this reference is
  // taken from it.
  kg::Engine& engine = runtime.engine();
  kg::Scene* scene = nullptr;

  void SetUp() override {
    engine.RegisterScene(
        0, "Test", [](kg::Scene& s) { s.CreateObject("Bystander")->AddComponent<Bystander>(); });
    engine.LoadSceneNow(0);
    scene = engine.ActiveScene();
  }
};

TEST_F(FindImplementationTest, FindsTheImplementerAmongOtherComponents) {
  EXPECT_EQ(FindImplementation<Greeter>(), nullptr);
  scene->CreateObject("Greeter")->AddComponent<GreeterComponent>(7);
  runtime.Frame(1.0 / 60);
  Greeter* found = FindImplementation<Greeter>();
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->Greet(), 7);
}

TEST_F(FindImplementationTest, AnInactiveImplementerCountsOnceAwoken) {
  kg::GameObject* go = scene->CreateObject("Greeter");
  go->AddComponent<GreeterComponent>(3);
  runtime.Frame(1.0 / 60);
  // Switched off only after a frame has run with it active, so it has already woken.
  go->SetActive(false);
  ASSERT_NE(FindImplementation<Greeter>(), nullptr);
  EXPECT_EQ(FindImplementation<Greeter>()->Greet(), 3);
}

TEST_F(FindImplementationTest, AnImplementerThatNeverWokeIsNotFound) {
  kg::GameObject* go = scene->CreateObject("Greeter");
  // Switched off before the component is added, the reverse of the test above, so the component
  // never wakes.
  go->SetActive(false);
  go->AddComponent<GreeterComponent>(3);
  runtime.Frame(1.0 / 60);
  EXPECT_EQ(FindImplementation<Greeter>(), nullptr);
}

TEST_F(FindImplementationTest, ADestroyedImplementerIsGoneAtOnce) {
  kg::GameObject* go = scene->CreateObject("Greeter");
  go->AddComponent<GreeterComponent>(3);
  runtime.Frame(1.0 / 60);
  engine.Destroy(go);
  EXPECT_EQ(FindImplementation<Greeter>(), nullptr);  // pending: no longer answers
  runtime.Frame(1.0 / 60);
  EXPECT_EQ(FindImplementation<Greeter>(), nullptr);
}

TEST(FindImplementationWithoutEngine, FindsNothing) {
  EXPECT_EQ(FindImplementation<Greeter>(), nullptr);
}

}  // namespace
