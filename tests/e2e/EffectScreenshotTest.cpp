// Pictures of the real game scene where its looks can break: the flying bonus, the weight
// pieces, the tap, upgrade and level-up effects, the fight's presentation, aura and result, the
// fireworks. Each test compares what is drawn, in the region of the thing, with and without it
// or from frame to frame while it plays; reading a flag would not show a look that is lost.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "../host/sdl/PictureSupport.h"
#include "RunSupport.h"
#include "fight/FightSceneController.h"
#include "gym/ArmManager.h"
#include "gym/Exercises.h"
#include "gym/LegManager.h"
#include "gym/PlayerController.h"
#include "host/CommandLine.h"
#include "host/GameSession.h"
#include "host/script/ScriptRunner.h"
#include "host/sdl/AssetPaths.h"
#include "host/sdl/Screenshot.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Figure.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/EventSystem.h"

namespace {

// The pixels of a picture inside a rect of reference units that `test(x, y)` picks.
template <class Test>
int CountIn(SDL_Surface* s, const kg::Rect& ref, Test test) {
  const auto v = kg::host::Viewport::Fit(s->w, s->h);
  const kg::host::PointPx tl = v.ToPixel({ref.xMin(), ref.yMax()});
  const kg::host::PointPx br = v.ToPixel({ref.xMax(), ref.yMin()});
  int n = 0;
  for (int y = std::max(0, static_cast<int>(tl.y)); y < std::min(s->h, static_cast<int>(br.y)); ++y)
    for (int x = std::max(0, static_cast<int>(tl.x)); x < std::min(s->w, static_cast<int>(br.x));
         ++x)
      n += test(x, y);
  return n;
}

// Pixels of `a` and `b` inside `ref` (reference space) that differ by more than a little.
int Differing(SDL_Surface* a, SDL_Surface* b, const kg::Rect& ref) {
  return CountIn(a, ref, [a, b](int x, int y) {
    const SDL_Color p = picture::PixelAt(a, x, y), q = picture::PixelAt(b, x, y);
    return std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 30;
  });
}

// Bright, saturated pixels: what the effects' golds, oranges and festive colours are and the
// navy and the dimmed hall are not.
int Bright(SDL_Surface* s, const kg::Rect& ref) {
  return CountIn(s, ref, [s](int x, int y) {
    const SDL_Color c = picture::PixelAt(s, x, y);
    const int hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    return hi > 170 && hi - lo > 70;
  });
}

// Flame colours: yellows and oranges, not the ring's blue nor the fighters' skin.
int Warm(SDL_Surface* s, const kg::Rect& ref) {
  return CountIn(s, ref, [s](int x, int y) {
    const SDL_Color c = picture::PixelAt(s, x, y);
    return c.r > 200 && c.g > 80 && c.b < 120;
  });
}

// A square of `half` reference units round where the main camera sees a world point.
kg::Rect AroundWorld(kg::Vector3 world, float half) {
  const kg::Vector3 s = kg::Camera::main()->WorldToScreenPoint(world);
  return {s.x - half, s.y - half, half * 2, half * 2};
}

class EffectShots : public ::testing::Test {
 protected:
  void SetUp() override {
    kg::host::SetAssetRoot(std::string(KG_SOURCE_DIR) + "/assets");
    e2e::SeedStore(dir_.path, {{"justNew", 1}, {"tutorialStep", 99}});
    kg::host::Options o;
    o.headless = true;
    o.dataDir = dir_.path.string();
    session_.emplace(o);
    session_->Boot();
  }
  void TearDown() override {
    session_->Quit();
    session_.reset();
  }
  void Frame() { session_->Frame(1.0 / 60); }
  // Runs a script; each `shot NAME` keeps the picture of that moment as shots[NAME].
  void Run(const std::string& script) {
    kg::host::ScriptRunner runner(*session_, "effects.txt", [this] { Frame(); });
    runner.shot = [this](const std::string& name) { shots[name] = Picture(); };
    runner.Run(kg::host::ParseScript(script, "effects.txt"));
  }
  kg::host::SurfacePtr Picture() { return kg::host::RenderPicture(session_->engine()); }
  kg::GameObject* Find(const std::string& path) {
    kg::GameObject* o = kg::host::ResolvePath(session_->engine(), path);
    EXPECT_NE(o, nullptr) << path;
    return o;
  }
  kg::Rect RectOf(const std::string& path) {
    auto r = kg::EventSystem::Current()->ScreenRectOf(Find(path));
    EXPECT_TRUE(r.has_value()) << path;
    return r.value_or(kg::Rect{});
  }

  e2e::TempDir dir_;
  std::optional<kg::host::GameSession> session_;
  std::map<std::string, kg::host::SurfacePtr> shots;
};

TEST_F(EffectShots, TheFlyingBonusIsDrawnBrightAndMovesAsItFlies) {
  Run("wait 4.5\nshot a\n");
  kg::GameObject* bonus = Find("EnergyFly");
  ASSERT_TRUE(bonus->activeInHierarchy());
  const kg::Rect where = AroundWorld(bonus->transform().position(), 160);
  auto shown = Picture();
  bonus->SetActive(false);
  auto hidden = Picture();
  bonus->SetActive(true);
  EXPECT_GT(Differing(shown.get(), hidden.get(), where), 800);
  EXPECT_GT(Bright(shown.get(), where), 500) << "the bonus should stand out from the wall";
  Run("wait 0.3\nshot b\n");
  EXPECT_GT(Differing(shots["a"].get(), shots["b"].get(), where), 300);
}

TEST_F(EffectShots, TheWeightPiecesStackHigherWithTheWeightLevel) {
  Run("wait 3\n");
  ASSERT_TRUE(LegManager::Instance && ArmManager::Instance && PlayerController::Instance);
  const struct {
    const char* name;
    Exercises exercise;
    const char* pieces;
    int low, high;
  } cases[] = {
      {"leg", Exercises::Leg1, "Gym/LegPieces", 1, 41},
      {"arm 3", Exercises::Arm3, "Gym/Arm3Pieces", 24, 28},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    kg::GameObject* pieces = Find(c.pieces);
    ASSERT_NE(pieces, nullptr);
    auto at = [&](int level) {
      (c.exercise == Exercises::Leg1 ? static_cast<PartManager*>(LegManager::Instance)
                                     : static_cast<PartManager*>(ArmManager::Instance))
          ->levelWeight = level;
      PlayerController::Instance->PlayWorkoutAnim(c.exercise);
      Frame();
      return Picture();
    };
    auto low = at(c.low), high = at(c.high);
    // The stack stands on the machine's right, clear of the character.
    const kg::Vector3 base = pieces->transform().position();
    const kg::Vector3 s = kg::Camera::main()->WorldToScreenPoint(base);
    const kg::Vector3 top = kg::Camera::main()->WorldToScreenPoint(base + kg::Vector3{0, 1, 0});
    const kg::Vector3 side = kg::Camera::main()->WorldToScreenPoint(base + kg::Vector3{1.1f, 0, 0});
    const kg::Rect stack{s.x + (side.x - s.x) * 0.45f, s.y, (side.x - s.x) * 0.55f, top.y - s.y};
    EXPECT_GT(Differing(low.get(), high.get(), stack), 300);
    EXPECT_GT(Bright(high.get(), stack), Bright(low.get(), stack) + 200);
  }
}

TEST_F(EffectShots, ATapBurstsOnTheCharacterAndAnUpgradeAndALevelUpCelebrate) {
  Run("wait 3\nshot before\ntap Gym/Player\nshot tap0\nwait 0.1\nshot tap1\n");
  const kg::Rect chest = AroundWorld(Find("Gym/Player/TapEffect")->transform().position(), 260);
  EXPECT_GT(Differing(shots["before"].get(), shots["tap1"].get(), chest), 500);
  EXPECT_GT(Differing(shots["tap0"].get(), shots["tap1"].get(), chest), 200)
      << "the burst should move from frame to frame";

  Run("wait 1.6\nshot calm\n");
  PlayerController::Instance->createLevelUpEffect();
  Run("wait 0.3\nshot party0\nwait 0.3\nshot party1\nwait 2.5\nshot after\n");
  const kg::Rect round =
      AroundWorld(Find("Gym/LevelUpPos")->transform().position() + kg::Vector3{0, 1.2f, 0}, 420);
  EXPECT_GT(Differing(shots["calm"].get(), shots["party0"].get(), round), 3000);
  EXPECT_GT(Differing(shots["party0"].get(), shots["party1"].get(), round), 1500);
  EXPECT_GT(Bright(shots["party0"].get(), round), Bright(shots["calm"].get(), round) + 1000);
  // The celebration ends itself: a moment later only the workout's own motion differs.
  EXPECT_LT(Differing(shots["calm"].get(), shots["after"].get(), round),
            Differing(shots["calm"].get(), shots["party0"].get(), round) / 4);
}

// A match, to the moments the fight's looks can break.
constexpr const char* kMatch = R"(wait 3
click MainCanvas/MatchButton
wait 1
click FightSceneController.fightBtn
wait 2
shot presentation
wait 6.8
drag FightSceneController.PowerBtn 540
wait 0.9
screentap
wait 0.3
shot fight
)";

TEST_F(EffectShots, AMatchShowsItsFightersOnTheCardsAndOnlyTheTwoFightersInTheRing) {
  Run(kMatch);
  // Each fighter in his own skin: the rival is not the hero's colour.
  for (const char* card :
       {"IntroCanvas/IntroFightUI/ClientCard", "IntroCanvas/IntroFightUI/OpponentCard"}) {
    const auto* fighter = Find(std::string(card) + "/Fighter")->GetComponent<kg::Figure>();
    ASSERT_NE(fighter, nullptr) << card;
    EXPECT_GT(picture::CountNear(shots["presentation"].get(), RectOf(card), fighter->skin, 20), 600)
        << card << " should show its fighter";
  }

  // The game leaves the match preview's figures shown through the fight; nothing of them may
  // reach the picture.
  kg::GameObject* preview = Find("Gym/MatchInfoModels");
  ASSERT_TRUE(preview->activeInHierarchy());
  auto with = Picture();
  preview->SetActive(false);
  auto without = Picture();
  preview->SetActive(true);
  EXPECT_EQ(Differing(with.get(), without.get(), {0, 0, 1242, 2208}), 0);

  // The full rage bar lights the aura round the client: flames that move.
  FightSceneController::instance->tapBtn();
  Frame();
  auto calm = std::move(without);
  Run("wait 0.2\nshot rage0\nwait 0.15\nshot rage1\n");
  const kg::Rect client = AroundWorld(
      Find("GymCameraRig/FightScene/Client")->transform().position() + kg::Vector3{0, 1, 0}, 420);
  EXPECT_GT(Warm(shots["rage0"].get(), client), Warm(calm.get(), client) + 1500);
  EXPECT_GT(Differing(shots["rage0"].get(), shots["rage1"].get(), client), 1000);
}

TEST_F(EffectShots, AWonMatchEndsInFireworksBesideTheWinnerAndNoBarsShowUnderTheResult) {
  std::string script = kMatch;
  for (int i = 0; i < 30; ++i) script += "wait 0.9\nscreentap\n";
  script += "wait 3\nshot win0\nwait 0.4\nshot win1\nwait 0.4\nshot win2\n";
  Run(script);
  ASSERT_TRUE(kg::EventSystem::Current()->IsShown(Find("ResultCanvas/WinUI")));
  // Screen rects: origin at the canvas's bottom-left corner, its middle at (621, 1104). The
  // two sides between the reward and the title, clear of the winner in the middle.
  const kg::Rect sides[] = {{0, 1004, 440, 600}, {802, 1004, 440, 600}};
  const char* moments[] = {"win0", "win1", "win2"};
  int moving = 0, bright = 0;
  for (int i = 0; i < 2; ++i)
    for (const kg::Rect& side : sides) {
      moving += Differing(shots[moments[i]].get(), shots[moments[i + 1]].get(), side) > 150;
      bright += Bright(shots[moments[i + 1]].get(), side) > 150;
    }
  EXPECT_GE(moving, 3) << "fireworks should keep rising and bursting on both sides";
  EXPECT_GE(bright, 3);
  // Bursts open beside the winner, never over his face and raised fists in the middle: there,
  // the picture is the same with the fireworks hidden. (His own bright skin and gloves stand
  // there now, so counting bright pixels no longer tells sparks from him.)
  const kg::Rect winner{621 - 110, 1104 + 250, 220, 250};
  kg::GameObject* fireworks = Find("ResultCanvas/WinUI/WinFireWork");
  for (int i = 0; i < 3; ++i) {
    auto with = Picture();
    fireworks->SetActive(false);
    auto without = Picture();
    fireworks->SetActive(true);
    EXPECT_LT(Differing(with.get(), without.get(), winner), 60) << "moment " << i;
    Run("wait 0.4\n");
  }
  // The fight's gauges (left shown by the game) are covered by the result: hiding them
  // changes nothing.
  kg::GameObject* gauges = Find("FightingUI");
  ASSERT_TRUE(gauges->activeInHierarchy());
  auto with = Picture();
  gauges->SetActive(false);
  auto without = Picture();
  gauges->SetActive(true);
  EXPECT_EQ(Differing(with.get(), without.get(), {0, 0, 1242, 2208}), 0);
}

}  // namespace
