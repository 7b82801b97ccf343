// The upgrade-effect pool: four copies lent out for a second each.
#include <gtest/gtest.h>

#include "gym/UpgradeUIEffectController.h"
#include "platform/run/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace {

// One scene with one pool on a runtime of its own. `runtime` has to stay declared above `engine`,
// which is initialised from it. `pool` is null until LoadSceneNow runs the registered builder.
struct Pool {
  kg::Runtime runtime;
  kg::Engine& engine = runtime.engine();
  UpgradeUIEffectController* pool = nullptr;
  Pool() {
    engine.RegisterScene(1, "Game", [this](kg::Scene& s) {
      kg::GameObject* templates = s.CreateObject("Templates");
      templates->SetActive(false);
      kg::GameObject* effect = s.CreateObject("Sparkle", templates);
      pool = s.CreateObject("UpgradeEffects")->AddComponent<UpgradeUIEffectController>();
      // Assigned while the scene is being built, ahead of the first frame: that frame is where a
      // pool with no template throws.
      pool->effect = effect;
    });
    engine.LoadSceneNow(1);
    runtime.Frame(1.0 / 60);
  }
  int Lent() const {
    int n = 0;
    for (const kg::GameObject* fx : pool->upgradeEffects) n += fx->activeInHierarchy() ? 1 : 0;
    return n;
  }
};

TEST(UpgradeUIEffectController, FiveUpgradesInOneSecondPlayFourEffectsAndEachIsFreeAfterASecond) {
  Pool p;
  ASSERT_EQ(p.pool->upgradeEffects.size(), 4u);
  for (const kg::GameObject* fx : p.pool->upgradeEffects) {
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->parent(), nullptr);  // at the scene root
  }
  EXPECT_EQ(p.Lent(), 0);
  // The requests go out at 0, 0.1, 0.2, 0.3 and 0.4 s, six frames apart, and the loop ends at 0.5
  // s, before any copy's second is up. The fifth therefore finds all four out.
  for (int i = 0; i < 5; ++i) {
    p.pool->getEffectFromPool({static_cast<float>(i), 1, 2});
    for (int f = 0; f < 6; ++f) p.runtime.Frame(1.0 / 60);
  }
  EXPECT_EQ(p.Lent(), 4);
  // Still where the fourth request put it; the fifth, at {4, 1, 2}, did not take this copy over.
  EXPECT_EQ(p.pool->upgradeEffects[3]->transform().position(), (kg::Vector3{3, 1, 2}));
  // The first went out 0.5 s ago; 0.55 s on it is free again, and the next one goes to it.
  for (int f = 0; f < 33; ++f) p.runtime.Frame(1.0 / 60);
  // About 1.05 s in: copy 0 went out at 0 s and is back, while copy 3 went out at 0.3 s and has
  // until about 1.3 s.
  EXPECT_FALSE(p.pool->upgradeEffects[0]->activeSelf());
  EXPECT_TRUE(p.pool->upgradeEffects[3]->activeSelf());
  p.pool->getEffectFromPool({9, 9, 9});
  EXPECT_EQ(p.pool->upgradeEffects[0]->transform().position(), (kg::Vector3{9, 9, 9}));
  EXPECT_TRUE(p.pool->upgradeEffects[0]->activeSelf());
}

TEST(UpgradeUIEffectController, APoolWithoutItsTemplateStopsTheSceneWithAMessage) {
  kg::Runtime runtime;
  kg::Engine& engine = runtime.engine();
  engine.RegisterScene(1, "Game", [](kg::Scene& s) {
    s.CreateObject("UpgradeEffects")->AddComponent<UpgradeUIEffectController>();
  });
  engine.LoadSceneNow(1);
  // Loading the scene must succeed; the exception comes out of the first frame.
  EXPECT_THROW(runtime.Frame(1.0 / 60), std::logic_error);
}

}  // namespace
