// [frame][DontDestroy][SingletonComponent] what survives a reload of the game scene, and which
// component the per-type singletons hand out.
#include <gtest/gtest.h>

#include <string>

#include "frame/BaseSceneController.h"
#include "frame/DontDestroy.h"
#include "frame/DontDestroyV2.h"
#include "frame/GameManager.h"
#include "frame/Singleton.h"
#include "platform/run/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Widgets.h"

namespace {

// Tests which objects and singleton answers carry over when the game scene is loaded again. The
// fixture's scene holds two carriers of the duplicate-checking keep-alive component, one of the
// unchecked kind, and scene-bound singletons. Tests alter or destroy these objects, reload or step
// frames, then compare the persistent scene with the active one. A counter placed on kept objects
// tells an original from a fresh copy, whose count starts at 0. The final tests use their own
// small setups instead of the fixture.
class Tally : public kg::Component {
  KG_COMPONENT(Tally)
 public:
  int count = 0;
  void Inspect(kg::FieldVisitor& v) override { v.Field("count", count); }
};

// Counts duplicates, which Find cannot show as it returns a single object. Only top-level objects
// are counted, not children.
int RootsNamed(const kg::Scene& s, const std::string& name) {
  int n = 0;
  for (kg::GameObject* r : s.Roots()) n += r->name() == name ? 1 : 0;
  return n;
}

struct PersistenceTest : ::testing::Test {
  kg::Runtime runtime;
  kg::Engine& engine = runtime.engine();

  void SetUp() override {
    engine.RegisterScene(1, "Game", [](kg::Scene& s) {
      // Created before SecondKeeper, and expected to be the carrier that stays.
      auto* keeper = s.CreateObject("Keeper");
      keeper->AddComponent<DontDestroy>();
      keeper->AddComponent<Tally>();
      s.CreateObject("SecondKeeper")->AddComponent<DontDestroy>();
      auto* music = s.CreateObject("Music");
      music->AddComponent<DontDestroyV2>();
      music->AddComponent<Tally>();
      s.CreateObject("Canvas")->AddComponent<kg::Canvas>();
      s.CreateObject("Controller")->AddComponent<BaseSceneController>();
      s.CreateObject("GameManager")->AddComponent<GameManager>();
    });
    engine.LoadSceneNow(1);
    runtime.Frame(1.0 / 60);
  }

  // Runs two frames after asking for the load, so that checks made on return see the new scene in
  // place and its duplicate carriers gone.
  void Reload() {
    engine.LoadScene(1);
    runtime.Frame(1.0 / 60);
    runtime.Frame(1.0 / 60);
  }
};

TEST_F(PersistenceTest, FirstDontDestroyPersistsAndEveryLaterCarrierRemovesItself) {
  kg::Scene& kept = engine.PersistentScene();
  ASSERT_NE(kept.Find("Keeper"), nullptr);
  EXPECT_EQ(kept.Find("SecondKeeper"), nullptr) << "a second carrier in the same scene stays";
  EXPECT_EQ(engine.ActiveScene()->Find("SecondKeeper"), nullptr);
  // Marks the original: a Keeper built by a reload would show 0 here instead of 7.
  kept.Find("Keeper")->GetComponent<Tally>()->count = 7;

  // Music shows the contrast: one copy exists from the first load, so there are two after reload 1
  // and three after reload 2.
  for (int reload = 1; reload <= 2; ++reload) {
    Reload();
    EXPECT_EQ(RootsNamed(kept, "Keeper"), 1) << "reload " << reload;
    EXPECT_EQ(kept.Find("Keeper")->GetComponent<Tally>()->count, 7) << "reload " << reload;
    EXPECT_EQ(engine.ActiveScene()->Find("Keeper"), nullptr);
    EXPECT_EQ(RootsNamed(kept, "SecondKeeper"), 0);
    EXPECT_EQ(engine.FindObjectsOfType<DontDestroy>().size(), 1u);
    // No duplicate check: every load adds one more.
    EXPECT_EQ(RootsNamed(kept, "Music"), reload + 1);
  }
}

TEST_F(PersistenceTest, SingletonHandsOutTheNewScenesComponentAfterAReload) {
  BaseSceneController* first = BaseSceneController::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->TransCanvas, &engine.ActiveScene()->Find("Canvas")->transform());
  // GameManager exposes its instance as a static variable, unlike the Instance() function of
  // BaseSceneController.
  EXPECT_EQ(GameManager::Instance,
            engine.ActiveScene()->Find("GameManager")->GetComponent<GameManager>());

  Reload();
  // Everything is looked up again, because the pointers taken before the reload belong to the
  // scene that was replaced.
  kg::Scene* game = engine.ActiveScene();
  BaseSceneController* now = BaseSceneController::Instance();
  ASSERT_NE(now, nullptr);
  EXPECT_EQ(now, game->Find("Controller")->GetComponent<BaseSceneController>());
  EXPECT_EQ(now->TransCanvas, &game->Find("Canvas")->transform());
  EXPECT_EQ(GameManager::Instance, game->Find("GameManager")->GetComponent<GameManager>());
  EXPECT_EQ(GameManager::Instance->lastWinMilestone, 1.0f);
}

// Works through the instances one at a time: with two present the scene's own Controller answers,
// after its destruction the spare does, and after that the answer is null rather than a newly made
// component.
TEST_F(PersistenceTest, DestroyingAnyInstanceSearchesAgainAndNoneIsNeverCreated) {
  auto* spare = engine.ActiveScene()->CreateObject("Spare")->AddComponent<BaseSceneController>();
  BaseSceneController* stored = BaseSceneController::Instance();
  ASSERT_EQ(stored, engine.ActiveScene()->Find("Controller")->GetComponent<BaseSceneController>());

  engine.Destroy(stored->gameObject());
  // The frame lets the destruction finish before Instance is asked again.
  runtime.Frame(1.0 / 60);
  EXPECT_EQ(BaseSceneController::Instance(), spare);

  engine.Destroy(spare->gameObject());
  runtime.Frame(1.0 / 60);
  EXPECT_EQ(BaseSceneController::Instance(), nullptr);
  EXPECT_TRUE(engine.FindObjectsOfType<BaseSceneController>(true).empty());
}

TEST(BaseSceneControllerTest, NoCanvasLeavesTransCanvasNull) {
  kg::Runtime runtime;
  kg::Engine& engine = runtime.engine();
  engine.RegisterScene(0, "Bare", [](kg::Scene& s) {
    s.CreateObject("Controller")->AddComponent<BaseSceneController>();
    auto* hidden = s.CreateObject("HiddenCanvas");
    hidden->AddComponent<kg::Canvas>();
    // An inactive canvas must not be picked up, so the scene counts as having none.
    hidden->SetActive(false);
  });
  engine.LoadSceneNow(0);
  runtime.Frame(1.0 / 60);
  EXPECT_EQ(BaseSceneController::Instance()->TransCanvas, nullptr);
}

// Counts its own constructions. The counter is static, so it would also reveal an instance that
// was made and thrown away.
struct Service {
  static inline int made = 0;
  Service() { ++made; }
  int value = 0;
};

TEST(SingletonTest, MadeOnFirstUseAndKept) {
  Singleton<Service>::Instance().value = 3;
  // A second instance would read 0 here, the initial value.
  EXPECT_EQ(Singleton<Service>::Instance().value, 3);
  EXPECT_EQ(&Singleton<Service>::Instance(), &Singleton<Service>::Instance());
  EXPECT_EQ(Service::made, 1);
}

}  // namespace
