// Pictures of the real game scene at fixed moments of a scripted session, drawn off-screen as a
// headless run draws them (the script's `shot` action), then read back from the PNG files.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "../host/sdl/PictureSupport.h"
#include "RunSupport.h"
#include "host/CommandLine.h"
#include "host/GameSession.h"
#include "host/draw/WorldPainter.h"
#include "host/script/ScriptRunner.h"
#include "host/sdl/AssetPaths.h"
#include "host/sdl/Screenshot.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/ui/EventSystem.h"

namespace {

constexpr kg::Color kGold{1.0f, 0.78f, 0.18f};
constexpr kg::Color kCream{1.0f, 0.96f, 0.86f};

// One headless session that a script drives; `shot` writes the picture and keeps the rects the
// model held at that moment, for the probes.
class ScriptedSession : public ::testing::Test {
 protected:
  // A new player starts on the intro; one who has seen it, in the tutorial; a trained one in
  // the gym with nothing over it.
  enum class Player { New, InTutorial, Trained };
  void Start(Player p) {
    kg::host::SetAssetRoot(std::string(KG_SOURCE_DIR) + "/assets");
    kg::host::Options o;
    o.headless = true;
    o.dataDir = dir_.path.string();
    if (p == Player::InTutorial) e2e::SeedStore(dir_.path, {{"justNew", 1}});
    if (p == Player::Trained) e2e::SeedStore(dir_.path, {{"justNew", 1}, {"tutorialStep", 99}});
    session_.emplace(o);
    session_->Boot();
  }
  // Written, of the canvas's aspect, and not blank.
  void ExpectFullPicture(const std::string& name) {
    SCOPED_TRACE(name);
    auto pic = picture::Load(dir_ / name);
    ASSERT_TRUE(pic) << IMG_GetError();
    EXPECT_EQ(pic->w, 621);
    EXPECT_EQ(pic->h, 1104);  // 1242 x 2208, halved
    EXPECT_GT(picture::DistinctColours(pic.get()), 60u)
        << "a picture of few colours is blank or broken";
  }
  void TearDown() override {
    if (!session_) return;
    session_->Quit();
    session_.reset();
  }
  void Run(const std::string& script) {
    auto frame = [this] { session_->Frame(1.0 / 60); };
    kg::host::ScriptRunner runner(*session_, "shots.txt", frame);
    runner.shot = [this](const std::string& file) {
      kg::host::WriteScreenshot(session_->engine(), dir_ / file);
    };
    runner.Run(kg::host::ParseScript(script, "shots.txt"));
  }
  kg::Rect RectOf(const std::string& path) {
    kg::GameObject* o = kg::host::ResolvePath(session_->engine(), path);
    EXPECT_NE(o, nullptr) << path;
    auto r = o ? kg::EventSystem::Current()->ScreenRectOf(o) : std::nullopt;
    EXPECT_TRUE(r.has_value()) << path;
    return r.value_or(kg::Rect{});
  }
  bool Shown(const std::string& path) {
    return kg::EventSystem::Current()->IsShown(kg::host::ResolvePath(session_->engine(), path));
  }

  e2e::TempDir dir_;
  std::optional<kg::host::GameSession> session_;
};

TEST_F(ScriptedSession, AFirstLaunchIsAFullPictureOfTheIntro) {
  Start(Player::New);
  Run("wait 1\nshot loading.png\nwait 5\nshot intro.png\n");
  ExpectFullPicture("loading.png");
  ExpectFullPicture("intro.png");
}

TEST_F(ScriptedSession, ATutorialStepIsAFullPicture) {
  Start(Player::InTutorial);
  Run("wait 6\nshot tutorial.png\n");
  ExpectFullPicture("tutorial.png");
}

TEST_F(ScriptedSession, EveryMomentOfTheGymIsAFullPictureOfTheCanvasAspect) {
  Start(Player::Trained);
  Run(R"(wait 5
shot gym.png
click MainCanvas/BodyPartTabs/ButtonLeg
wait 1
shot upgrade-page.png
click MainCanvas/ExcercisePanel/ExerciseScrollView/ExerciseBar/Exercise1
wait 1
shot unlock-popup.png
click MainCanvas/PopupUnlock/Dialog/CloseButton
wait 15
click MainCanvas/LevelPanel/LevelUpBtn
wait 1
shot level-up.png
click MainCanvas/LevelUpPopup/Dialog/ClaimButton
wait 1
click MainCanvas/MatchButton
wait 1
shot match-preview.png
)");
  for (const char* name :
       {"gym.png", "upgrade-page.png", "unlock-popup.png", "level-up.png", "match-preview.png"})
    ExpectFullPicture(name);
}

TEST_F(ScriptedSession, WhatTheModelShowsIsDrawnWhereItSaysAndHiddenPopupsAreNot) {
  Start(Player::Trained);
  Run("wait 5\nshot gym.png\n");
  auto gym = picture::Load(dir_ / "gym.png");
  ASSERT_TRUE(gym);
  // The money counter: gold digits on its panel, nothing of the backdrop behind it.
  const kg::Rect money = RectOf("MainCanvas/MoneyPanel/TextEnergyCurrent");
  EXPECT_GT(picture::CountNear(gym.get(), money, kGold), 30);
  EXPECT_EQ(picture::CountNear(gym.get(), money, kg::host::WorldPainter::kBackdrop, 4), 0);
  // The unlock dialog is hidden: its box shows the world and the HUD, not the cream dialog. The
  // HUD's own cream labels (SPEED, WEIGHT) reach into the box, so allow a few per cent of it;
  // a drawn dialog fills nearly all of it.
  ASSERT_FALSE(Shown("MainCanvas/PopupUnlock/Dialog"));
  const kg::Rect dialog = RectOf("MainCanvas/PopupUnlock/Dialog");
  const float dialogPx = dialog.width * dialog.height / 4;  // reference units to half-size pixels
  EXPECT_LT(picture::CountNear(gym.get(), dialog, kCream, 4), static_cast<int>(dialogPx * 0.05f));

  Run("click MainCanvas/ExcercisePanel/ExerciseScrollView/ExerciseBar/Exercise1\nwait 1\nshot "
      "popup.png\n");
  auto popup = picture::Load(dir_ / "popup.png");
  ASSERT_TRUE(popup);
  ASSERT_TRUE(Shown("MainCanvas/PopupUnlock/Dialog"));
  const kg::Rect shown = RectOf("MainCanvas/PopupUnlock/Dialog");
  // Cream over most of the dialog (its title, picture and buttons take the rest) ...
  const float px = shown.width * shown.height / 4;  // reference units to half-size pixels
  EXPECT_GT(picture::CountNear(popup.get(), shown, kCream, 4), static_cast<int>(px * 0.4f));
  // ... and the dim layer darkens what is outside it: the money panel is darker than before.
  const SDL_Color before = picture::At(gym.get(), {money.x + 6, money.y + 6});
  const SDL_Color after = picture::At(popup.get(), {money.x + 6, money.y + 6});
  EXPECT_LT(after.r + after.g + after.b, before.r + before.g + before.b);
}

}  // namespace
