// [MirrorFigure] the match panel's fighters on the real game scene: each stands as the world's
// preview model the game shows (small or big), in that model's look.
#include <gtest/gtest.h>

#include <string>

#include "../gym/GameSceneFixture.h"
#include "gym/GameUIManager.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Figure.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/store/Prefs.h"

namespace kg::test {
namespace {

// Checks that the two fighters on the match panel look like the preview models standing in the
// gym, once for each of two stored player sizes. Each pass stores the size before opening the
// scene, shows the panel, lets three frames run, then compares build and look field by field. It
// closes the scene at the end so the next size starts from a fresh opening.
class MirrorFigureTest : public GameSceneFixture {
 protected:
  const kg::Figure& FigureAt(const std::string& path) {
    kg::GameObject* o = engine->ActiveScene()->Find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o->GetComponent<kg::Figure>();
  }
};

TEST_F(MirrorFigureTest, ThePanelsFightersStandAsTheShownWorldModels) {
  for (int size : {0, 2}) {
    SCOPED_TRACE("player size " + std::to_string(size));
    kg::Prefs::SetInt("playerSize", size);
    Open();
    GameUIManager::Instance->ShowMatchPanel();
    Frames(3);
    for (const char* who : {"Client", "Opponent"}) {
      // Size 0 gives "SmallClient" and size 2 gives "BigClient".
      const std::string model = std::string(size ? "Big" : "Small") + who;
      const kg::Figure& world = FigureAt("Gym/MatchInfoModels/" + model);
      const kg::Figure& shown = FigureAt(std::string("MatchPanel/") + who + "Figure");
      ASSERT_TRUE(world.gameObject()->activeSelf()) << model << " is the one the game shows";
      EXPECT_FLOAT_EQ(shown.build, world.build) << who;
      EXPECT_EQ(shown.skin, world.skin) << who;
      EXPECT_EQ(shown.shorts, world.shorts) << who;
      EXPECT_EQ(shown.hairStyle, world.hairStyle) << who;
      // Facing is held to fixed values, not to the world model's.
      EXPECT_EQ(shown.facing, std::string(who) == "Client" ? 1.0f : -1.0f) << "keeps its own";
    }
    Close();
  }
}

}  // namespace
}  // namespace kg::test
