// A pop reaches its full overshoot before it settles, whenever in the frame it began and for
// overshoot lengths that do and do not fall on a frame.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/run/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Routine.h"
#include "ui/UIAnimations.h"

namespace {

constexpr double kFrame = 1.0 / 60;

// Pops its element from a routine or an Update, the two places game code starts pops from.
class Popper : public kg::Component {
  KG_COMPONENT(Popper)
 public:
  UIAnimations* target = nullptr;
  bool inUpdate = false;
  bool armed = false;
  void Update() override {
    if (armed && inUpdate) Fire();
  }
  kg::Routine AfterAFrame() {
    co_await kg::nextFrame();
    Fire();
  }
  void Fire() {
    armed = false;
    target->scalingToShow();
  }
};

TEST(PopPeak, TheOvershootCompletesBeforeTheSettle) {
  for (const float overshoot : {0.08f, 0.1f, 0.12f, 0.2f}) {
    for (const int from : {0, 1, 2}) {  // between frames, in an Update, in a routine
      kg::Runtime runtime;
      kg::Engine& engine = runtime.engine();
      UIAnimations* pop = nullptr;
      Popper* popper = nullptr;
      engine.RegisterScene(0, "Test", [&](kg::Scene& s) {
        kg::GameObject* canvas = s.CreateObject("Canvas");
        pop = s.CreateObject("Pop", canvas)->AddComponent<UIAnimations>();
        pop->scaleUpBigDur = overshoot;
        pop->scaleDownToDesiredScaleDur = 0.1f;
        popper = canvas->AddComponent<Popper>();
        popper->target = pop;
      });
      engine.LoadSceneNow(0);
      runtime.Frame(kFrame);
      if (from == 0) popper->Fire();
      if (from == 1) popper->armed = popper->inUpdate = true;
      if (from == 2) popper->StartCoroutine(popper->AfterAFrame());
      float peak = 0;
      for (int i = 0; i < 60; ++i) {
        runtime.Frame(kFrame);
        peak = std::max(peak, pop->transform()->localScale().x);
      }
      // Offset 0.75: up to 4/3 of the resting scale, then back to it.
      EXPECT_FLOAT_EQ(peak, 1 / 0.75f) << overshoot << " s, started " << from;
      EXPECT_EQ(pop->transform()->localScale(), kg::Vector3::one()) << overshoot << " s";
    }
  }
}

}  // namespace
