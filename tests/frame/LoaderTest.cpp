// [frame][Loadding][LoadingController] the loading scene hands over to the game scene.
#include <gtest/gtest.h>

#include <memory>
#include <type_traits>

#include "frame/Loadding.h"
#include "frame/LoadingController.h"
#include "platform/run/Runtime.h"
#include "platform/scene/Engine.h"

namespace {

struct Handover {
  double firstRun = -1;   // time of the loading scene's first frame
  double loadStart = -1;  // Loadding only: the frame whose routine step started the load
  double shown = -1;      // the frame at whose end the game scene replaced the loading scene
  int gameLoads = 0;
};

template <class Loader>
Handover RunLoadingScene(double step) {
  kg::Runtime runtime;
  kg::Engine& engine = runtime.engine();
  Handover h;
  engine.RegisterScene(0, "Loading",
                       [](kg::Scene& s) { s.CreateObject("Loader")->AddComponent<Loader>(); });
  engine.RegisterScene(1, "Game", [](kg::Scene& s) { s.CreateObject("Gym"); });
  engine.AddSceneLoadedCallback([&](kg::Scene& s, kg::LoadSceneMode) {
    if (s.buildIndex() != 1) return;
    if (h.gameLoads++ == 0) h.shown = engine.time().time;
  });
  engine.LoadSceneNow(0);
  std::shared_ptr<const kg::AsyncOperation> load;
  const double end = step * 4 + 10;
  while (engine.time().time < end) {
    runtime.Frame(step);
    if (h.firstRun < 0) h.firstRun = engine.time().time;
    if constexpr (std::is_same_v<Loader, Loadding>) {
      if (auto* loader = engine.FindObjectOfType<Loadding>(); loader && !load) {
        load = loader->loadOperation();
        if (load) h.loadStart = engine.time().time;
      }
      // Activation is not held back: the game scene shows in the frame the load is done.
      if (load) {
        EXPECT_EQ(load->isDone, engine.ActiveScene()->buildIndex() == 1)
            << "t=" << engine.time().time;
      }
    }
  }
  EXPECT_EQ(engine.ActiveScene()->name(), "Game");
  EXPECT_EQ(engine.Scenes().size(), 2u) << "the loading scene is still open";
  return h;
}

class LoaderTest : public ::testing::TestWithParam<double> {};

TEST_P(LoaderTest, LoaddingStartsTheLoadAfterTwoAndAHalfSecondsAndShowsItWhenDone) {
  const double step = GetParam();
  const Handover h = RunLoadingScene<Loadding>(step);
  ASSERT_GE(h.loadStart, 0) << "the load never started";
  const double due = h.firstRun + 2.5;
  EXPECT_GE(h.loadStart, due - 1e-6);
  EXPECT_LT(h.loadStart - step, due - 1e-6) << "started a frame late";
  EXPECT_GT(h.shown, h.loadStart);
  EXPECT_EQ(h.gameLoads, 1);
}

TEST_P(LoaderTest, LoadingControllerStartsTheSameLoadHalfASecondEarlier) {
  const double step = GetParam();
  const Handover loadding = RunLoadingScene<Loadding>(step);
  const Handover controller = RunLoadingScene<LoadingController>(step);
  EXPECT_NEAR(controller.shown, loadding.shown - 0.5, 1e-6);
  EXPECT_EQ(controller.gameLoads, 1);
}

// 0.5 s is a whole number of each step, so both loaders' waits end on a frame.
INSTANTIATE_TEST_SUITE_P(FrameSteps, LoaderTest, ::testing::Values(1.0 / 60, 0.1, 0.25, 0.5));

TEST(LoaddingTest, GameSceneShowsDuringTheHalfSecondWait) {
  const Handover h = RunLoadingScene<Loadding>(1.0 / 60);
  EXPECT_LT(h.shown, h.loadStart + 0.5);
}

}  // namespace
