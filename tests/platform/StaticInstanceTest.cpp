#include "platform/base/StaticInstance.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/run/Runtime.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace {

class Keeper : public kg::Component {
  KG_COMPONENT(Keeper)

 public:
  static inline Keeper* Instance = nullptr;
  void Awake() override { instanceSlot.Register(this); }
  void OnDestroy() override { instanceSlot.Release(); }

 private:
  kg::StaticInstance<Keeper> instanceSlot{Instance};
};

struct StaticInstanceTest : ::testing::Test {
  std::unique_ptr<kg::Runtime> runtime = std::make_unique<kg::Runtime>();
  kg::Engine* engine = &runtime->engine();
  kg::GameObject* first = nullptr;
  kg::GameObject* second = nullptr;

  void SetUp() override {
    engine->RegisterScene(0, "Test", [this](kg::Scene& s) {
      first = s.CreateObject("First");
      first->AddComponent<Keeper>();
      second = s.CreateObject("Second");
      second->SetActive(false);  // wakes, and takes the instance, when shown
      second->AddComponent<Keeper>();
    });
    engine->LoadSceneNow(0);
    runtime->Frame(1.0 / 60);
  }
};

TEST_F(StaticInstanceTest, TheInstanceGoesWithItsComponentAndOnlyWithIt) {
  Keeper* a = first->GetComponent<Keeper>();
  ASSERT_EQ(Keeper::Instance, a);

  // A copy is not the instance until it wakes, and its end leaves the original's in place.
  { const std::unique_ptr<kg::Component> copy = a->CloneComponent(); }
  EXPECT_EQ(Keeper::Instance, a);

  second->SetActive(true);
  Keeper* b = second->GetComponent<Keeper>();
  ASSERT_EQ(Keeper::Instance, b);
  engine->Destroy(first);  // not the instance any more: nothing changes
  runtime->Frame(1.0 / 60);
  EXPECT_EQ(Keeper::Instance, b);

  engine->Destroy(second);
  runtime->Frame(1.0 / 60);
  EXPECT_EQ(Keeper::Instance, nullptr);
}

// An engine that ends takes its scenes' instances with it: none points into freed memory for
// the next engine's scene to find.
TEST_F(StaticInstanceTest, AnEndingEngineClearsTheInstance) {
  ASSERT_NE(Keeper::Instance, nullptr);
  runtime.reset();
  EXPECT_EQ(Keeper::Instance, nullptr);
}

}  // namespace
