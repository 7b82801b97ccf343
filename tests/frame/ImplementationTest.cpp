// [frame][Implementation] a lower folder reaching the component above it that implements its
// interface, as that component's own static instance would answer.
#include <gtest/gtest.h>

#include "frame/Implementation.h"
#include "platform/run/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace {

// Tests a lookup that components feed themselves: the implementer registers with its own slot when
// it wakes and releases it when destroyed, and the static Get returns the one currently
// registered, or null. The fixture loads a scene holding only a non-implementer, and each test
// then adds implementers and steps frames between changes. Registration is shared by all users of
// one interface type, so the order in which components wake and are destroyed decides the answer.
class Greeter {
 public:
  virtual int Greet() const = 0;

 protected:
  ~Greeter() = default;
};

class GreeterComponent : public kg::Component, public Greeter {
  KG_COMPONENT(GreeterComponent)

 public:
  explicit GreeterComponent(int greeting = 0) : value(greeting) {}
  int Greet() const override { return value; }
  // Registering here rather than in the constructor is what keeps a component that never wakes out
  // of Get.
  void Awake() override { slot.Register(this); }
  // Pairs with Awake. Without it the registration would outlast the component.
  void OnDestroy() override { slot.Release(); }
  int value;
  Implementation<Greeter>::Slot slot;
};

class Bystander : public kg::Component {
  KG_COMPONENT(Bystander)
};

struct ImplementationTest : ::testing::Test {
  kg::Runtime runtime;
  kg::Engine& engine = runtime.engine();
  kg::Scene* scene = nullptr;

  void SetUp() override {
    engine.RegisterScene(
        0, "Test", [](kg::Scene& s) { s.CreateObject("Bystander")->AddComponent<Bystander>(); });
    engine.LoadSceneNow(0);
    scene = engine.ActiveScene();
  }
};

TEST_F(ImplementationTest, FindsTheImplementerAmongOtherComponents) {
  // Null although the scene has a component, since Bystander registers nothing.
  EXPECT_EQ(Implementation<Greeter>::Get(), nullptr);
  scene->CreateObject("Greeter")->AddComponent<GreeterComponent>(7);
  runtime.Frame(1.0 / 60);
  Greeter* found = Implementation<Greeter>::Get();
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->Greet(), 7);
}

TEST_F(ImplementationTest, AnInactiveImplementerCountsOnceAwoken) {
  kg::GameObject* go = scene->CreateObject("Greeter");
  go->AddComponent<GreeterComponent>(3);
  runtime.Frame(1.0 / 60);
  // Switching the object off does not run OnDestroy, so the registration made in Awake still
  // stands.
  go->SetActive(false);
  ASSERT_NE(Implementation<Greeter>::Get(), nullptr);
  EXPECT_EQ(Implementation<Greeter>::Get()->Greet(), 3);
}

TEST_F(ImplementationTest, AnImplementerThatNeverWokeIsNotFound) {
  kg::GameObject* go = scene->CreateObject("Greeter");
  // Comes before AddComponent so that Awake, and with it Register, never runs.
  go->SetActive(false);
  go->AddComponent<GreeterComponent>(3);
  runtime.Frame(1.0 / 60);
  EXPECT_EQ(Implementation<Greeter>::Get(), nullptr);
}

TEST_F(ImplementationTest, ADestroyedImplementerIsGoneAtOnce) {
  kg::GameObject* go = scene->CreateObject("Greeter");
  go->AddComponent<GreeterComponent>(3);
  runtime.Frame(1.0 / 60);
  engine.Destroy(go);
  EXPECT_EQ(Implementation<Greeter>::Get(), nullptr);  // pending: no longer answers
  runtime.Frame(1.0 / 60);
  EXPECT_EQ(Implementation<Greeter>::Get(), nullptr);
}

// Two registrations overlap here: 1 registers, 2 registers over it, then 1 is destroyed and
// releases its slot. That release must not clear the newer registration, so Get still answers 2.
TEST_F(ImplementationTest, ALaterImplementerOutlivesTheEarlierOnesDestroy) {
  kg::GameObject* first = scene->CreateObject("First");
  first->AddComponent<GreeterComponent>(1);
  runtime.Frame(1.0 / 60);
  scene->CreateObject("Second")->AddComponent<GreeterComponent>(2);
  runtime.Frame(1.0 / 60);
  engine.Destroy(first);
  runtime.Frame(1.0 / 60);
  ASSERT_NE(Implementation<Greeter>::Get(), nullptr);
  EXPECT_EQ(Implementation<Greeter>::Get()->Greet(), 2);
}

TEST(ImplementationWithoutEngine, FindsNothing) {
  EXPECT_EQ(Implementation<Greeter>::Get(), nullptr);
}

}  // namespace
