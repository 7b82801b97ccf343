// How a headless run treats saves and presses, through the real binary: one copy per data
// directory, a temporary store unless a real one is asked for, and a shown ad that takes every
// scripted press as the window's overlay does.
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <regex>
#include <string>
#include <thread>

#include "RunSupport.h"

namespace {

using nlohmann::json;

TEST(HeadlessSave, ASecondCopyOnTheSameSaveRefusesAndTheFirstPlaysOn) {
  e2e::TempDir dir;
  const std::string dataDir = dir.path.string();
  const pid_t first = ::fork();
  if (first == 0) {
    ::execl(KG_BINARY, KG_BINARY, "--headless", "--data-dir", dataDir.c_str(), "--seconds",
            "100000", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  // The first copy holds the save once its store file is there.
  for (int i = 0; i < 500 && !std::filesystem::exists(dir.path / "settings.json"); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  const auto second = e2e::RunGame("--headless --data-dir " + dataDir + " --seconds 1");
  EXPECT_EQ(second.status, 1);
  EXPECT_NE(
      second.output.find("another copy of the game is already using the data directory " + dataDir),
      std::string::npos)
      << second.output;
  int status = 0;
  EXPECT_EQ(::waitpid(first, &status, WNOHANG), 0) << "the first copy stopped";
  ::kill(first, SIGTERM);
  ::waitpid(first, &status, 0);
  // Once it is gone the save is free again.
  EXPECT_EQ(e2e::RunGame("--headless --data-dir " + dataDir + " --seconds 1").status, 0);
}

TEST(HeadlessSave, WithoutADataDirectoryATemporaryStoreIsUsedAndRemoved) {
  e2e::TempDir home;
  // Were the real save used, it would appear under this XDG_DATA_HOME.
  const char* before = std::getenv("XDG_DATA_HOME");
  const std::string saved = before ? before : "";
  ::setenv("XDG_DATA_HOME", home.path.c_str(), 1);
  const auto run = e2e::RunGame("--headless --seconds 3 --dump -");
  ASSERT_EQ(run.status, 0) << run.output.substr(0, 500);
  const std::regex said("headless on a fresh temporary store in (\\S+) ");
  std::smatch where;
  ASSERT_TRUE(std::regex_search(run.output, where, said)) << run.output.substr(0, 500);
  EXPECT_FALSE(std::filesystem::exists(where[1].str())) << "the temporary store stays behind";
  EXPECT_FALSE(std::filesystem::exists(home.path / "knockout-gym"));

  const auto real = e2e::RunGame("--headless --real-save --seconds 1");
  if (before)
    ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else
    ::unsetenv("XDG_DATA_HOME");
  ASSERT_EQ(real.status, 0) << real.output.substr(0, 500);
  EXPECT_TRUE(std::filesystem::exists(home.path / "knockout-gym" / "prefs.sqlite3"));
  EXPECT_EQ(real.output.find("temporary store"), std::string::npos);
}

TEST(HeadlessSave, AScreenshotMomentTheRunNeverReachesIsAnError) {
  e2e::TempDir dir;
  const std::string data = " --data-dir " + dir.path.string() + " --screenshot " + (dir / "x.png");
  const auto past =
      e2e::RunGame("--headless" + data + " --seconds 1 --at 100 --script -", "wait 2\n");
  EXPECT_EQ(past.status, 2);
  EXPECT_NE(past.output.find("--at 100 is past the end of the run (3 s with the script)"),
            std::string::npos)
      << past.output.substr(0, 500);
  const auto quit = e2e::RunGame("--headless" + data + " --seconds 10 --at 5 --script -", "quit\n");
  EXPECT_EQ(quit.status, 2) << quit.output.substr(0, 500);
  EXPECT_FALSE(std::filesystem::exists(dir / "x.png"));
}

// A returning player with a level-up waiting; the doubled claim's video is on screen.
constexpr const char* kUnderTheAd =
    "wait 3\n"
    "click MainCanvas/LevelPanel/LevelUpBtn\n"
    "click MainCanvas/LevelUpPopup/Dialog/X2Button\n"
    "wait 0.1\n";  // the video opens in the frame after the show

void SeedLevelUp(const e2e::TempDir& dir) {
  e2e::SeedStore(dir.path, {{"justNew", 1}, {"tutorialStep", 99}, {"firstTimePlayer", 1}});
  sqlite3* db = nullptr;
  sqlite3_open((dir.path / "prefs.sqlite3").c_str(), &db);
  sqlite3_exec(db, "INSERT INTO prefs VALUES('playerExp','float',125.0)", nullptr, nullptr,
               nullptr);
  sqlite3_close(db);
}

TEST(HeadlessSave, AShownAdTakesEveryPressAndTheLevelUpIsClaimedOnce) {
  {
    SCOPED_TRACE("click under the ad");
    e2e::TempDir dir;
    SeedLevelUp(dir);
    const auto run = e2e::RunGame(
        "--headless --data-dir " + dir.path.string() + " --seconds 0 --script -",
        std::string(kUnderTheAd) + "click MainCanvas/LevelUpPopup/Dialog/ClaimButton\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("<stdin>:5: 'MainCanvas/LevelUpPopup/Dialog/ClaimButton' is "
                              "covered by the ad on screen"),
              std::string::npos)
        << run.output.substr(0, 800);
  }
  {
    // Claim pressed in the one frame between the show and the video opening goes through, as
    // it would in the window; the doubled reward that follows must not level a second time.
    SCOPED_TRACE("Claim just after X2, then screentaps under the ad");
    e2e::TempDir dir;
    SeedLevelUp(dir);
    const auto run = e2e::RunGame(
        "--headless --data-dir " + dir.path.string() + " --seconds 0 --script - --dump -",
        "wait 3\nclick MainCanvas/LevelPanel/LevelUpBtn\n"
        "click MainCanvas/LevelUpPopup/Dialog/X2Button\n"
        "click MainCanvas/LevelUpPopup/Dialog/ClaimButton\n"
        "screentap\nscreentap\nwait 2\n");
    ASSERT_EQ(run.status, 0) << run.output.substr(0, 800);
    const json dump = json::parse(run.output.substr(run.output.find("{\n")), nullptr, false);
    ASSERT_FALSE(dump.is_discarded());
    EXPECT_EQ(dump["store"]["playerLevel"]["value"], 2);
    // The plain reward of level 2 (200) and a few seconds of training; a second claim would
    // add level 3's doubled 600.
    const double money = dump["store"]["energyCurrent"]["value"].get<double>();
    EXPECT_GE(money, 200);
    EXPECT_LT(money, 600);
  }
}

}  // namespace
