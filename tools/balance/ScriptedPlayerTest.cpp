// The simulator against a player played by script on the headless host: a new player's first
// hour (the intro, the tutorial's steps with its purchases, then the workout left to run, no
// level-up claimed) earns within 5 % of what the simulated player of the same plan earns.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "GameDriver.h"
#include "Simulation.h"
#include "content/Scenes.h"
#include "gym/GameUIManager.h"
#include "host/CommandLine.h"
#include "host/GameSession.h"
#include "host/script/ScriptRunner.h"
#include "platform/scene/Engine.h"
#include "support/NewPlayerScript.h"

namespace {

constexpr double kHour = 3600;

std::string FirstHourScript() {
  return kg::test::NewPlayerToTheExerciseOffer() + R"(wait 0.5
click MainCanvas/PopupUnlock/Dialog/BuyButton
wait 3
click MainCanvas/MatchButton
wait 3
click MatchPanel/CloseButton
)";
}

TEST(ScriptedPlayer, TheSimulatorsFirstHourEarnsWithinFivePercentOfAScriptedPlayers) {
  // The scripted player: the game as the window runs it, on a fresh store of its own.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() /
      ("kg-balance-scripted-" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(dir);
  double scripted = 0;
  {
    kg::host::Options options;
    options.headless = true;
    options.dataDir = dir.string();
    kg::host::GameSession session(options);
    content::RegisterScenes(session.engine());
    content::RunStartupHook();
    session.engine().LoadSceneNow(0);
    auto frame = [&] { session.Frame(1.0 / options.fps); };
    kg::host::ScriptRunner runner(session, "first-hour", frame);
    ASSERT_TRUE(runner.Run(kg::host::ParseScript(FirstHourScript(), "first-hour")));
    // The rest of the hour with nobody at the screen; the loading scene's seconds come first.
    while (session.engine().time().unscaledTime < kHour + 2.5) frame();
    ASSERT_NE(GameUIManager::Instance, nullptr);
    scripted = GameUIManager::Instance->energyCurrent + 150 + 158 + 100;  // the three purchases
    session.Quit();
  }
  std::filesystem::remove_all(dir);

  balance::PlayerPlan plan;
  plan.style = balance::PlayerPlan::Style::Idle;
  plan.minutes = kHour / 60;
  plan.claimLevels = false;
  balance::DriverOptions options;
  options.leavesLevelUps = true;
  balance::GameDriver d(options);
  const balance::RunResult r = balance::Play(d, plan);
  ASSERT_FALSE(r.samples.empty());
  double simulated = r.samples.back().money;
  for (const auto& p : r.purchases) simulated += p.cost;
  ASSERT_EQ(r.purchases.size(), 3u) << "the tutorial's weight, speed and exercise";
  EXPECT_NEAR(simulated / scripted, 1, 0.05)
      << "simulated " << simulated << ", scripted " << scripted;
}

}  // namespace
