// [e2e] The welcome-back as a new player meets it: a first run through the intro and the
// tutorial's real steps (the step a player stops at until a tournament is won), an hour away,
// and the second launch shows the popup and pays the hour once.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <nlohmann/json.hpp>
#include <string>

#include "DumpFields.h"
#include "RunSupport.h"
#include "support/DumpObjects.h"
#include "support/NewPlayerScript.h"

namespace {

using e2e::Fields;
using nlohmann::json;

// A new player's first launch: the intro read to its end, then the tutorial's tap, weight,
// speed, exercise and match-preview steps, as the controls a player sees.
std::string FirstLaunch() {
  return kg::test::NewPlayerToTheExerciseOffer() + R"(wait 1
click MainCanvas/PopupUnlock/Dialog/CloseButton
wait 3
click MainCanvas/MatchButton
wait 3
click MatchPanel/CloseButton
wait 2
quit
)";
}

// Moves every stored time of leaving back by `seconds`, as if the player had been away so long.
void AgeTheStamp(const std::filesystem::path& dir, int seconds) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir / "prefs.sqlite3").string().c_str(), &db), SQLITE_OK);
  const std::string sql = "UPDATE prefs SET value = CAST(CAST(value AS INTEGER) - " +
                          std::to_string(seconds) + " AS TEXT) WHERE key = 'dateTimeExitUtc'";
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_EQ(sqlite3_changes(db), 1) << "the first launch left its stamp";
  sqlite3_close(db);
}

using kg::test::DumpActive;

TEST(WelcomeBack, APlayerWhoReachedOnlyTheTutorialsRealLastStepIsWelcomedBackAndPaidOnce) {
  e2e::TempDir dir;
  const std::string data = " --data-dir " + dir.path.string();
  auto first =
      e2e::RunGame("--headless" + data + " --seconds 0 --script - --dump -", FirstLaunch());
  ASSERT_EQ(first.status, 0) << first.output;
  const json firstEnd = json::parse(first.output);
  ASSERT_EQ(firstEnd["store"]["tutorialStep"]["value"], 5);
  EXPECT_FALSE(DumpActive(firstEnd, "MainCanvas/PopupWelcomeBack"))
      << "nothing to welcome back yet";

  AgeTheStamp(dir.path, 3600);
  auto second = e2e::RunGame(
      "--headless" + data + " --seconds 0 --script - --dump -",
      "wait 3\ndump " + (dir / "shown.json") + "\nclick @OfflineEarnings.Collect\nwait 1\nquit\n");
  ASSERT_EQ(second.status, 0) << second.output;
  const json shown = json::parse(e2e::ReadFile(dir / "shown.json"));
  ASSERT_TRUE(DumpActive(shown, "MainCanvas/PopupWelcomeBack"));
  const json& oe = Fields(shown, "OfflineEarnings");
  // The first launch's simulated minute ran ahead of the real clock, and its stamp with it: the
  // hour counts from there.
  EXPECT_GE(oe["secondsAway"].get<int>(), 3600 - 90);
  EXPECT_LE(oe["secondsAway"].get<int>(), 3610);
  const double amount = oe["amount"];
  EXPECT_GT(amount, 0);
  const json end = json::parse(second.output);
  EXPECT_FALSE(DumpActive(end, "MainCanvas/PopupWelcomeBack"));
  const double before = Fields(shown, "GameUIManager")["energyCurrent"];
  EXPECT_GE(Fields(end, "GameUIManager")["energyCurrent"].get<double>(), before + amount);

  // The third launch at once: nothing more.
  auto third = e2e::RunGame("--headless" + data + " --seconds 4 --dump -");
  ASSERT_EQ(third.status, 0) << third.output;
  const json next = json::parse(third.output);
  EXPECT_FALSE(DumpActive(next, "MainCanvas/PopupWelcomeBack"));
  EXPECT_FALSE(Fields(next, "OfflineEarnings")["pending"].get<bool>());
}

}  // namespace
