// The welcome-back popup through the command line: a store seeded with an absence of an hour, a
// script that collects, the next run on the same store; the video's modes; a clock moved back.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <ctime>
#include <nlohmann/json.hpp>
#include <string>

#include "DumpFields.h"
#include "RunSupport.h"

namespace {

using nlohmann::json;

// A player past the tutorial who left `ago` seconds before now (negative: a stamp in the future).
void SeedAbsence(const std::filesystem::path& dir, long long ago) {
  e2e::SeedStore(dir, {{"justNew", 1}, {"tutorialStep", 99}, {"firstTimePlayer", 1}});
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir / "prefs.sqlite3").string().c_str(), &db), SQLITE_OK);
  const std::string stamp = std::to_string(static_cast<long long>(std::time(nullptr)) - ago);
  const std::string sql =
      "INSERT OR REPLACE INTO prefs(key, type, value) VALUES('dateTimeExitUtc', 'string', '" +
      stamp + "'), ('energyCurrent', 'float', 500)";
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
}

using e2e::Fields;

bool Active(const json& dump, const std::string& path) {
  for (const auto& o : dump["objects"])
    if (o["path"] == path) return o["activeInHierarchy"];
  ADD_FAILURE() << "no object " << path;
  return false;
}

// Level-1 income per second from the built-in idle table: one repetition of the three parts'
// incomes every 3 / speed seconds.
double FreshIncomePerSecond() {
  const json idle =
      json::parse(e2e::ReadFile(std::string(KG_SOURCE_DIR) + "/assets/tables/idle.json"));
  const json& r = idle["data"][0];
  const double rep =
      r["multiply"].get<double>() *
      (r["incomeArm"].get<int>() + r["incomeLeg"].get<int>() + r["incomeBody"].get<int>());
  return std::nearbyint(rep) * r["speed"].get<double>() / 3;
}

constexpr const char* kPopup = "MainCanvas/PopupWelcomeBack";

TEST(OfflineSession, AnHourAwayShowsAnHoursIncomeAndCollectPaysItOnce) {
  e2e::TempDir dir;
  SeedAbsence(dir.path, 3600);
  const std::string data = " --data-dir " + dir.path.string();
  // The loading scene hands over at 2.5 s; the popup is there when the gym starts.
  auto first = e2e::RunGame(
      "--headless" + data + " --seconds 0 --script - --dump -",
      "wait 3\ndump " + (dir / "shown.json") + "\nclick @OfflineEarnings.Collect\nquit\n");
  ASSERT_EQ(first.status, 0) << first.output;
  const json shown = json::parse(e2e::ReadFile(dir / "shown.json"));
  ASSERT_TRUE(Active(shown, kPopup));
  const json& oe = Fields(shown, "OfflineEarnings");
  const int seconds = oe["secondsAway"];
  EXPECT_GE(seconds, 3600);
  EXPECT_LE(seconds, 3610);  // the simulated loading seconds count as time away too
  const double amount = oe["amount"];
  EXPECT_DOUBLE_EQ(amount, std::floor(FreshIncomePerSecond() * seconds));

  const json after = json::parse(first.output);
  EXPECT_FALSE(Active(after, kPopup));
  const double before = Fields(shown, "GameUIManager")["energyCurrent"];
  const double money = Fields(after, "GameUIManager")["energyCurrent"];
  EXPECT_GE(money - before, amount);  // the collect, and at most a repetition in that frame
  EXPECT_LE(money - before, amount + 12);
  int collects = 0;
  for (const auto& e : after["events"]) collects += e["name"] == "offline_collect";
  EXPECT_EQ(collects, 1);

  // The next run on the same store: nothing more to collect, the money kept.
  auto second = e2e::RunGame("--headless" + data + " --seconds 4 --dump -");
  ASSERT_EQ(second.status, 0) << second.output;
  const json next = json::parse(second.output);
  EXPECT_FALSE(Active(next, kPopup));
  EXPECT_FALSE(Fields(next, "OfflineEarnings")["pending"].get<bool>());
}

TEST(OfflineSession, CollectX2PaysDoubleOnlyWhenTheVideoGrantsItsReward) {
  struct Case {
    const char* ads;
    int factor;
  } cases[] = {{"fill", 2}, {"closeearly", 1}, {"failshow", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ads);
    e2e::TempDir dir;
    SeedAbsence(dir.path, 3600);
    auto run = e2e::RunGame("--headless --data-dir " + dir.path.string() + " --ads " + c.ads +
                                " --seconds 0 --script - --dump -",
                            // the rewarded video is ready a few seconds after the start
                            "wait 3\ndump " + (dir / "shown.json") +
                                "\nwait 6\nclick @OfflineEarnings.CollectX2\nwait 4\nquit\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const json shown = json::parse(e2e::ReadFile(dir / "shown.json"));
    const json end = json::parse(run.output);
    const double amount = Fields(shown, "OfflineEarnings")["amount"];
    EXPECT_FALSE(Active(end, kPopup));
    int collects = 0;
    for (const auto& e : end["events"]) {
      if (e["name"] != "offline_collect") continue;
      ++collects;
      ASSERT_TRUE(e["params"].contains("amount"));
      EXPECT_EQ(e["params"]["amount"].get<double>(), amount * c.factor);
    }
    EXPECT_EQ(collects, 1);
    const json& store = end["store"];
    EXPECT_EQ(store.at("offlinePendingSeconds").at("value"), 0);
  }
}

TEST(OfflineSession, AClockMovedBackPaysNothingAndSaysSo) {
  e2e::TempDir dir;
  SeedAbsence(dir.path, -3600);
  auto run = e2e::RunGame("--headless --data-dir " + dir.path.string() + " --seconds 4 --dump -");
  ASSERT_EQ(run.status, 0) << run.output;
  const json end = json::parse(run.output);
  EXPECT_FALSE(Active(end, kPopup));
  EXPECT_DOUBLE_EQ(Fields(end, "OfflineEarnings")["amount"].get<double>(), 0);
  bool said = false;
  for (const auto& l : end["log"])
    said |= l.get<std::string>().find("in the future") != std::string::npos;
  EXPECT_TRUE(said);
}

}  // namespace
