// The lifecycle order the game relies on, recorded call by call.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/FieldVisitor.h"
#include "platform/run/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace {

// Shared log that the handlers below append to in call order. Tests clear it between phases so
// that each comparison covers one step alone.
std::vector<std::string> calls;

class Recorder : public kg::Component {
  KG_COMPONENT(Recorder)
 public:
  explicit Recorder(std::string tag = "", int order = 0) : tag_(std::move(tag)), order_(order) {}
  void Awake() override { calls.push_back(tag_ + ".Awake"); }
  void OnEnable() override { calls.push_back(tag_ + ".OnEnable"); }
  void Start() override { calls.push_back(tag_ + ".Start"); }
  void Update() override {
    // With logUpdate off, frames leave no entries, so a test about activation can run frames
    // without filtering its log.
    if (logUpdate) calls.push_back(tag_ + ".Update");
  }
  void OnDisable() override { calls.push_back(tag_ + ".OnDisable"); }
  void OnDestroy() override { calls.push_back(tag_ + ".OnDestroy"); }
  int ExecutionOrder() const override { return order_; }
  // The reference is reported to the visitor under its name; the template copy test checks where
  // it points in a copy.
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
    // Runs during the frame's updates, so the request arrives while the victim may still have its
    // own update to come.
    if (victim) kg::Engine::Current().Destroy(victim);
    // Cleared so that the request is made once and no pointer to a destroyed object is kept for
    // the next frame.
    victim = nullptr;
  }
};

// Destroys another object from its own OnDestroy.
class Taker : public kg::Component {
  KG_COMPONENT(Taker)
 public:
  kg::GameObject* alongWith = nullptr;
  void OnDestroy() override {
    // Reached while the owner is itself being destroyed, so this request comes in the middle of
    // the destruction pass, not before it.
    if (alongWith) kg::Engine::Current().Destroy(alongWith);
  }
};

// GoogleTest builds a new fixture for each test, so each one gets its own runtime and engine,
// while the log is global and has to be emptied in SetUp.
struct LifecycleTest : ::testing::Test {
  kg::Runtime runtime;
  // Bound to the runtime's engine, so it must stay declared after runtime: members are initialised
  // in declaration order.
  kg::Engine& engine = runtime.engine();
  void SetUp() override { calls.clear(); }
  // Registers the builder as scene 0 and loads it at once, so pointers that a builder captures by
  // reference are filled in when this returns.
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
    // Created last but with order -10 against the default 0, so b comes first in each phase below.
    // a1 and a2 tie at 0 and keep the order in which they were added.
    s.CreateObject("B")->AddComponent<Recorder>("b", -10);
    // Nothing may wake while the scene is half built.
    EXPECT_TRUE(calls.empty());
  });
  // Awake and OnEnable run as a pair for each component; it is not a pass of all Awakes followed
  // by a pass of all OnEnables.
  EXPECT_EQ(calls, (std::vector<std::string>{"b.Awake", "b.OnEnable", "a1.Awake", "a1.OnEnable",
                                             "a2.Awake", "a2.OnEnable"}));
  calls.clear();
  runtime.Frame(1.0 / 60);
  // Start is a full pass of its own: a2 has started before b, the first in order, gets its first
  // Update.
  EXPECT_EQ(calls, (std::vector<std::string>{"b.Start", "a1.Start", "a2.Start", "b.Update",
                                             "a1.Update", "a2.Update"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesAtFirstActivationAndStartsNextFrame) {
  kg::GameObject* panel = nullptr;
  Load([&](kg::Scene& s) {
    panel = s.CreateObject("Panel");
    panel->SetActive(false);
    // The child is not switched off itself; its inactive parent is enough to keep it from waking.
    s.CreateObject("Child", panel)->AddComponent<Recorder>("child");
  });
  runtime.Frame(0.1);
  EXPECT_TRUE(calls.empty());
  panel->SetActive(true);
  // Both calls are made inside SetActive, before any frame runs. Start is left for the next frame.
  EXPECT_EQ(calls, (std::vector<std::string>{"child.Awake", "child.OnEnable"}));
  calls.clear();
  runtime.Frame(0.1);
  EXPECT_EQ(calls, (std::vector<std::string>{"child.Start", "child.Update"}));
  calls.clear();
  panel->SetActive(false);
  panel->SetActive(true);
  // Switching off and on again repeats neither Awake nor Start, and both notifications come
  // without a frame in between.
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
  // Uses up the Start calls while the Killer has no victim yet, so the frame checked below holds
  // nothing but updates and the destruction.
  runtime.Frame(0.1);
  calls.clear();
  engine.FindObjectOfType<Killer>()->victim = a;
  runtime.Frame(0.1);
  // The victim still updates in the frame that destroyed it; then disables and is destroyed.
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Update", "c.Update", "a.OnDisable", "c.OnDisable",
                                             "a.OnDestroy", "c.OnDestroy"}));
  EXPECT_EQ(engine.ActiveScene()->Find("A"), nullptr);
  // The child's recorder must be gone as well, since either one left behind would be found here.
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
    // One reference points inside the template and the other, on the next line, outside it. A copy
    // has to redirect the first to its own Inner and leave the second alone.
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
  // The first copy already holds the name "Template(Clone)" under the same parent, and siblings
  // may not share a name, so the second gets a number.
  EXPECT_EQ(second->name(), "Template(Clone 2)");
}

TEST_F(LifecycleTest, DuplicateSiblingNamesAreRefused) {
  // The exception is thrown inside the builder and has to travel out through LoadSceneNow to be
  // seen here.
  EXPECT_THROW(Load([](kg::Scene& s) {
                 auto* p = s.CreateObject("P");
                 s.CreateObject("X", p);
                 s.CreateObject("X", p);
               }),
               std::invalid_argument);
}

// A component that keeps a routine running, to see when deactivation ends it.
class Ticker : public kg::Component {
  KG_COMPONENT(Ticker)
 public:
  int ticks = 0;
  void OnEnable() override { calls.push_back("ticker.OnEnable"); }
  void OnDisable() override { calls.push_back("ticker.OnDisable"); }
  kg::Routine Tick() {
    for (;;) {
      // Waiting comes before counting, so ticks counts resumptions and not the start. The loop has
      // no exit of its own, which means that a count that stops was ended from outside.
      co_await kg::nextFrame();
      ++ticks;
    }
  }
};

TEST_F(LifecycleTest, ReparentingNotifiesAsActivationDoes) {
  kg::GameObject *on = nullptr, *off = nullptr, *item = nullptr, *waiting = nullptr;
  Load([&](kg::Scene& s) {
    on = s.CreateObject("On");
    off = s.CreateObject("Off");
    off->SetActive(false);
    item = s.CreateObject("Item", on);
    s.CreateObject("Inner", item)->AddComponent<Recorder>("inner")->logUpdate = false;
    waiting = s.CreateObject("Waiting", off);
    waiting->AddComponent<Recorder>("waiting")->logUpdate = false;
  });
  auto* ticker = item->AddComponent<Ticker>();
  ticker->StartCoroutine(ticker->Tick());
  runtime.Frame(0.1);
  // Proves that the routine was running, without which an unchanged count after the move would say
  // nothing.
  ASSERT_EQ(ticker->ticks, 1);
  calls.clear();

  // Under an inactive parent: OnDisable down the subtree, parents first, and the routine ends.
  item->SetParent(off);
  EXPECT_FALSE(item->activeInHierarchy());
  EXPECT_FALSE(item->FindChild("Inner")->activeInHierarchy());
  EXPECT_EQ(calls, (std::vector<std::string>{"ticker.OnDisable", "inner.OnDisable"}));
  runtime.Frame(0.1);
  EXPECT_EQ(ticker->ticks, 1);
  // The count alone could also mean a paused routine; zero routines in the engine shows that it
  // was removed.
  EXPECT_EQ(engine.routineCount(), 0u);

  // Back under an active one: OnEnable again; a never-woken object wakes there.
  calls.clear();
  item->SetParent(on);
  // A null parent moves the object to the top level, where no inactive ancestor holds it back. It
  // has never woken, so it gets Awake before OnEnable, whereas item and Inner get OnEnable alone.
  waiting->SetParent(nullptr);
  EXPECT_TRUE(item->FindChild("Inner")->activeInHierarchy());
  EXPECT_TRUE(waiting->activeInHierarchy());
  EXPECT_EQ(calls, (std::vector<std::string>{"ticker.OnEnable", "inner.OnEnable", "waiting.Awake",
                                             "waiting.OnEnable"}));

  // An object switched off itself stays asleep wherever it goes.
  calls.clear();
  item->SetActive(false);
  // Drops the OnDisable calls that switching item off has just caused, so the two moves are judged
  // alone.
  calls.clear();
  item->SetParent(off);
  item->SetParent(nullptr);
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(item->activeInHierarchy());
}

TEST_F(LifecycleTest, ATimedDestroyCountsScaledTime) {
  kg::GameObject* a = nullptr;
  Load([&](kg::Scene& s) { a = s.CreateObject("A"); });
  constexpr double kStep = 1.0 / 60;
  kg::Time::SetTimeScale(0.5f);
  engine.Destroy(a, 1.0);  // one scaled second: two real ones at half speed
  // 110 frames are 1.83 real seconds and 0.92 scaled ones, just short of the delay. The 11 frames
  // further down bring it to 121, or 1.008 scaled seconds, just past it.
  for (int i = 0; i < 110; ++i) runtime.Frame(kStep);
  EXPECT_NE(engine.ActiveScene()->Find("A"), nullptr) << "gone after 1.83 real seconds";
  for (int i = 0; i < 11; ++i) runtime.Frame(kStep);
  EXPECT_EQ(engine.ActiveScene()->Find("A"), nullptr) << "still there after 2.02 real seconds";
  // The scale is set through a static call, not on this fixture's runtime, so it is put back for
  // the tests that follow.
  kg::Time::SetTimeScale(1);
}

TEST_F(LifecycleTest, ComponentStatesGoOnlyForward) {
  kg::GameObject* a = nullptr;
  Load([&](kg::Scene& s) {
    a = s.CreateObject("A");
    a->SetActive(false);
  });
  // Added to an inactive object, so it is constructed but not woken, and its state stays at
  // Created until the activation below.
  auto* r = a->AddComponent<Recorder>("r");
  EXPECT_EQ(r->state(), kg::ComponentState::Created);
  a->SetActive(true);
  EXPECT_EQ(r->state(), kg::ComponentState::Awoken);
  runtime.Frame(0.1);
  EXPECT_EQ(r->state(), kg::ComponentState::Started);
  calls.clear();
  // Both requests are made before the frame, so the component is queued directly and again through
  // its owner.
  engine.Destroy(r);
  engine.Destroy(a);
  runtime.Frame(0.1);
  // Destroyed on its own and then with its object: OnDisable and OnDestroy once each.
  EXPECT_EQ(calls, (std::vector<std::string>{"r.Update", "r.OnDisable", "r.OnDestroy"}));
}

// Several interfaces on one class put them at different offsets inside it: a cached lookup must
// hand back each one's own address, exactly as a cast would.
struct IFirst {
  virtual ~IFirst() = default;
  virtual int First() = 0;
};
struct ISecond {
  virtual ~ISecond() = default;
  virtual int Second() = 0;
};
class Both : public kg::Component, public IFirst, public ISecond {
  KG_COMPONENT(Both)
 public:
  int First() override { return 1; }
  int Second() override { return 2; }
};
// ISecond has no IFirst ahead of it here, so its offset need not match the one in Both, and an
// offset remembered for the interface alone would not do for the two classes.
class OnlySecond : public kg::Component, public ISecond {
  KG_COMPONENT(OnlySecond)
 public:
  int Second() override { return 3; }
};

TEST_F(LifecycleTest, GetComponentFindsInterfacesAtTheirOwnAddress) {
  kg::GameObject *a = nullptr, *b = nullptr;
  Load([&](kg::Scene& s) {
    a = s.CreateObject("A");
    // Puts a Recorder ahead of Both on A, so the lookups there have to pass over a component that
    // has neither interface.
    a->AddComponent<Recorder>("x")->logUpdate = false;
    b = s.CreateObject("B");
  });
  auto* both = a->AddComponent<Both>();
  auto* only = b->AddComponent<OnlySecond>();
  for (int round = 0; round < 2; ++round) {  // the second round reads the cache
    EXPECT_EQ(a->GetComponent<IFirst>(), dynamic_cast<IFirst*>(both));
    EXPECT_EQ(a->GetComponent<ISecond>(), dynamic_cast<ISecond*>(both));
    // Calling through the pointer checks more than its value: a wrong address would reach the
    // wrong virtual function.
    EXPECT_EQ(a->GetComponent<ISecond>()->Second(), 2);
    EXPECT_EQ(b->GetComponent<ISecond>(), dynamic_cast<ISecond*>(only));
    EXPECT_EQ(b->GetComponent<ISecond>()->Second(), 3);
    // Misses are asked for in both rounds too, so a remembered miss must still come back as null.
    EXPECT_EQ(b->GetComponent<IFirst>(), nullptr);
    EXPECT_EQ(b->GetComponent<Recorder>(), nullptr);
    // Both objects carry an ISecond; the one on A, which was created first, is expected.
    EXPECT_EQ(engine.FindObjectOfType<ISecond>(), dynamic_cast<ISecond*>(both));
  }
}

}  // namespace

namespace {

// An object destroyed from another's OnDestroy is destroyed in the same end of frame: it gets
// its own OnDisable and OnDestroy, once, and is gone from the frame's updates before it is freed
// (under the sanitizers a freed object still updated is a use after free).
TEST_F(LifecycleTest, AnObjectDestroyedFromADestroyHandlerIsNotifiedAndLeavesTheUpdates) {
  kg::GameObject* first = nullptr;
  kg::GameObject* second = nullptr;
  Load([&](kg::Scene& s) {
    first = s.CreateObject("First");
    first->AddComponent<Taker>();
    second = s.CreateObject("Second");
    second->AddComponent<Recorder>("second");
  });
  // Set after loading, because Second does not exist yet when the Taker is added.
  first->GetComponent<Taker>()->alongWith = second;
  runtime.Frame(1.0 / 60);
  calls.clear();
  engine.Destroy(first);
  runtime.Frame(1.0 / 60);
  // A second frame gives a leftover entry the chance to show up as another update or a repeated
  // notification.
  runtime.Frame(1.0 / 60);
  EXPECT_EQ(calls,
            (std::vector<std::string>{"second.Update", "second.OnDisable", "second.OnDestroy"}));
  EXPECT_EQ(engine.ActiveScene()->Find("Second"), nullptr);
}

}  // namespace
