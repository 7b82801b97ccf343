// The lifecycle order the game relies on, recorded call by call.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/FieldVisitor.h"
#include "platform/GameObject.h"

namespace {

std::vector<std::string> calls;

class Recorder : public kg::Component {
  KG_COMPONENT(Recorder)
 public:
  explicit Recorder(std::string tag = "", int order = 0) : tag_(std::move(tag)), order_(order) {}
  void Awake() override { calls.push_back(tag_ + ".Awake"); }
  void OnEnable() override { calls.push_back(tag_ + ".OnEnable"); }
  void Start() override { calls.push_back(tag_ + ".Start"); }
  void Update() override {
    if (logUpdate) calls.push_back(tag_ + ".Update");
  }
  void OnDisable() override { calls.push_back(tag_ + ".OnDisable"); }
  void OnDestroy() override { calls.push_back(tag_ + ".OnDestroy"); }
  int ExecutionOrder() const override { return order_; }
  void Inspect(kg::FieldVisitor& v) override { v.Field("other", other); }
  bool logUpdate = true;
  kg::GameObject* other = nullptr;

 private:
  std::string tag_;
  int order_;
};

class Killer : public kg::Component {
  KG_COMPONENT(Killer)
 public:
  kg::GameObject* victim = nullptr;
  void Update() override {
    if (victim) kg::Engine::Current().Destroy(victim);
    victim = nullptr;
  }
};

struct LifecycleTest : ::testing::Test {
  kg::Engine engine;
  void SetUp() override { calls.clear(); }
  void Load(kg::SceneBuilder b) {
    engine.RegisterScene(0, "Test", std::move(b));
    engine.LoadSceneNow(0);
  }
};

TEST_F(LifecycleTest, SceneWakesInOrderThenStartsBeforeFirstUpdate) {
  Load([](kg::Scene& s) {
    auto* a = s.CreateObject("A");
    a->AddComponent<Recorder>("a1");
    a->AddComponent<Recorder>("a2");
    s.CreateObject("B")->AddComponent<Recorder>("b", -10);
    // Nothing may wake while the scene is half built.
    EXPECT_TRUE(calls.empty());
  });
  EXPECT_EQ(calls, (std::vector<std::string>{"b.Awake", "b.OnEnable", "a1.Awake", "a1.OnEnable",
                                             "a2.Awake", "a2.OnEnable"}));
  calls.clear();
  engine.Frame(1.0 / 60);
  EXPECT_EQ(calls, (std::vector<std::string>{"b.Start", "a1.Start", "a2.Start", "b.Update",
                                             "a1.Update", "a2.Update"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesAtFirstActivationAndStartsNextFrame) {
  kg::GameObject* panel = nullptr;
  Load([&](kg::Scene& s) {
    panel = s.CreateObject("Panel");
    panel->SetActive(false);
    s.CreateObject("Child", panel)->AddComponent<Recorder>("child");
  });
  engine.Frame(0.1);
  EXPECT_TRUE(calls.empty());
  panel->SetActive(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"child.Awake", "child.OnEnable"}));
  calls.clear();
  engine.Frame(0.1);
  EXPECT_EQ(calls, (std::vector<std::string>{"child.Start", "child.Update"}));
  calls.clear();
  panel->SetActive(false);
  panel->SetActive(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"child.OnDisable", "child.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
  kg::GameObject* a = nullptr;
  Recorder* ra = nullptr;
  Load([&](kg::Scene& s) {
    s.CreateObject("K")->AddComponent<Killer>();
    a = s.CreateObject("A");
    ra = a->AddComponent<Recorder>("a");
    s.CreateObject("Child", a)->AddComponent<Recorder>("c");
  });
  engine.Frame(0.1);
  calls.clear();
  engine.FindObjectOfType<Killer>()->victim = a;
  engine.Frame(0.1);
  // The victim still updates in the frame that destroyed it; then disables and is destroyed.
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Update", "c.Update", "a.OnDisable", "c.OnDisable",
                                             "a.OnDestroy", "c.OnDestroy"}));
  EXPECT_EQ(engine.ActiveScene()->Find("A"), nullptr);
  EXPECT_EQ(engine.FindObjectOfType<Recorder>(), nullptr);
  (void)ra;
}

TEST_F(LifecycleTest, CopyOfTemplateRemapsInnerReferencesAndWakesWhole) {
  kg::GameObject* templ = nullptr;
  kg::GameObject* outside = nullptr;
  Load([&](kg::Scene& s) {
    outside = s.CreateObject("Outside");
    templ = s.CreateObject("Template");
    templ->SetActive(false);
    auto* inner = s.CreateObject("Inner", templ);
    auto* r = templ->AddComponent<Recorder>("t");
    r->other = inner;
    inner->AddComponent<Recorder>("i")->other = outside;
  });
  auto* copy = engine.Instantiate(*templ, outside, kg::Vector3{5, 6, 0});
  EXPECT_TRUE(calls.empty());  // the template was inactive, so is the copy
  copy->SetActive(true);
  EXPECT_EQ(copy->Path(), "Outside/Template(Clone)");
  EXPECT_EQ(copy->GetComponent<Recorder>()->other, copy->FindChild("Inner"));
  EXPECT_EQ(copy->FindChild("Inner")->GetComponent<Recorder>()->other, outside);
  EXPECT_FLOAT_EQ(copy->transform().position().x, 5);
  auto* second = engine.Instantiate(*templ, outside);
  EXPECT_EQ(second->name(), "Template(Clone 2)");
}

TEST_F(LifecycleTest, DuplicateSiblingNamesAreRefused) {
  EXPECT_THROW(Load([](kg::Scene& s) {
                 auto* p = s.CreateObject("P");
                 s.CreateObject("X", p);
                 s.CreateObject("X", p);
               }),
               std::invalid_argument);
}

}  // namespace
