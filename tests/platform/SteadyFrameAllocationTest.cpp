// A steady frame of the engine allocates nothing: Updates, routines waiting and resuming,
// tweens moving, the event system hit-testing an interface and a panel shown and hidden. The
// allocations are counted by the test binary's own allocation counter; under AddressSanitizer,
// which owns the allocator, the test is skipped.
#include <gtest/gtest.h>

#include <string>

#include "platform/input/Input.h"
#include "platform/motion/Tween.h"
#include "platform/run/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"
#include "support/AllocationCounter.h"

namespace {

// Every kind of per-frame work a game component does in a steady scene.
class Busy : public kg::Component {
  KG_COMPONENT(Busy)
 public:
  kg::GameObject* panel = nullptr;
  kg::GameObject* mover = nullptr;
  int updates = 0;
  void Start() override { StartCoroutine(Pulse()); }
  void Update() override {
    ++updates;
    // A panel shown every other frame and hidden between.
    if (panel) panel->SetActive(updates % 2 == 0);
    if (updates % 30 == 0) kg::Tween::LocalMoveX(mover, static_cast<float>(updates % 60), 0.4f);
  }
  kg::Routine Pulse() {
    for (;;) {
      co_await kg::seconds(0.1);
      co_await kg::nextFrame();
      // A short routine started and finished every pulse, as a pop's settle is.
      StartCoroutine(Blink());
    }
  }
  kg::Routine Blink() { co_await kg::seconds(0.05); }
};

TEST(SteadyFrameAllocation, AWarmedUpFrameAllocatesNothing) {
  if (!kg::test::AllocationCounter::Counts())
    GTEST_SKIP() << "allocations are not counted under a sanitizer";
  kg::Runtime runtime;
  kg::Engine& engine = runtime.engine();
  Busy* busy = nullptr;
  engine.RegisterScene(0, "Steady", [&](kg::Scene& s) {
    kg::GameObject* canvas = s.CreateObject("Canvas");
    canvas->AddComponent<kg::Canvas>();
    for (int i = 0; i < 20; ++i) {
      kg::GameObject* row = s.CreateObject("Row" + std::to_string(i), canvas);
      row->AddComponent<kg::RectTransform>(kg::Vector2{1000, 80});
      row->transform().SetLocalPosition({0, static_cast<float>(i * 90 - 900), 0});
      row->AddComponent<kg::Image>();
      row->AddComponent<kg::Button>();
      s.CreateObject("Label", row)->AddComponent<kg::Text>();
    }
    kg::GameObject* panel = s.CreateObject("Panel", canvas);
    panel->AddComponent<kg::RectTransform>(kg::Vector2{400, 400});
    panel->AddComponent<kg::Image>();
    busy = s.CreateObject("Busy")->AddComponent<Busy>();
    busy->panel = panel;
    busy->mover = panel;
  });
  engine.LoadSceneNow(0);
  kg::Input::SetPointer({621, 1104});
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) runtime.Frame(1.0 / 60);
  };
  // Long enough for every buffer, pool and list to reach its steady size.
  frames(240);
  const int updatesBefore = busy->updates;
  const long long before = kg::test::AllocationCounter::Count();
  frames(240);
  EXPECT_EQ(kg::test::AllocationCounter::Count() - before, 0) << "allocations in 240 steady frames";
  EXPECT_EQ(busy->updates - updatesBefore, 240);  // the frames did run
}

}  // namespace
