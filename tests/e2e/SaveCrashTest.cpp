// The real game killed with SIGKILL right after each kind of purchase and claim: the save it leaves
// holds every purchase with its price, every level with its reward.
//
// The moment is exact: after the action the script dumps the state into one FIFO (the game's own
// view: money, levels, power) and then into a second one that nobody opens, so the game blocks
// right after the action's frame and its commit, and the kill finds it there.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <map>
#include <string>
#include <variant>

#include "DumpFields.h"
#include "RunSupport.h"

namespace {

using nlohmann::json;

using Stored = std::variant<long long, double, std::string>;

std::map<std::string, Stored> ReadStore(const std::filesystem::path& dir, std::string& integrity) {
  std::map<std::string, Stored> rows;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2((dir / "prefs.sqlite3").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) !=
      SQLITE_OK) {
    integrity = "cannot open";
    sqlite3_close(db);
    return rows;
  }
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr);
  if (sqlite3_step(st) == SQLITE_ROW)
    integrity = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
  sqlite3_finalize(st);
  sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &st, nullptr);
  while (sqlite3_step(st) == SQLITE_ROW) {
    const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    const std::string type = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
    if (type == "int")
      rows[key] = static_cast<long long>(sqlite3_column_int64(st, 2));
    else if (type == "float")
      rows[key] = sqlite3_column_double(st, 2);
    else
      rows[key] = std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)));
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  return rows;
}

long long IntOf(const std::map<std::string, Stored>& rows, const std::string& key, long long def) {
  const auto it = rows.find(key);
  return it == rows.end() ? def : std::get<long long>(it->second);
}

double FloatOf(const std::map<std::string, Stored>& rows, const std::string& key) {
  const auto it = rows.find(key);
  return it == rows.end() ? 0 : std::get<double>(it->second);
}

using e2e::Fields;

// Runs the game on `dir` with the script; returns the dump taken right after the last action,
// with the game killed while it waits at the second FIFO.
json RunAndKill(const e2e::TempDir& dir, const std::string& actions) {
  const std::string seen = dir / "seen.fifo", block = dir / "block.fifo";
  EXPECT_EQ(::mkfifo(seen.c_str(), 0600), 0);
  EXPECT_EQ(::mkfifo(block.c_str(), 0600), 0);
  const std::string script = dir / "script.txt";
  std::ofstream(script) << "wait 3\n"
                        << actions << "dump " << seen << "\ndump " << block << "\nwait 100\n";
  const std::string output = dir / "output.txt";
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(out, 1);
    ::dup2(out, 2);
    const std::string dataDir = dir.path.string();
    ::execl(KG_BINARY, KG_BINARY, "--headless", "--data-dir", dataDir.c_str(), "--seconds", "0",
            "--script", script.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  // Read the first FIFO as the game writes it; a game that ends first (a script line failed)
  // must not leave the test waiting.
  std::string text;
  const int fd = ::open(seen.c_str(), O_RDONLY | O_NONBLOCK);
  bool writerSeen = false, ended = false;
  int status = 0;
  for (int waited = 0; waited < 60000 && !ended;) {
    pollfd p{fd, POLLIN, 0};
    ::poll(&p, 1, 10);
    char buffer[65536];
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got > 0) {
      writerSeen = true;
      text.append(buffer, static_cast<std::size_t>(got));
      continue;
    }
    if (got == 0 && writerSeen) break;  // the dump is complete
    if (::waitpid(pid, &status, WNOHANG) == pid) ended = true;
    waited += 10;
  }
  ::close(fd);
  if (ended) {
    ADD_FAILURE() << "the game ended before the kill: " << e2e::ReadFile(output);
    return json();
  }
  // The game now waits for a reader of the second FIFO; give it a moment to be sure it is there.
  ::usleep(20000);
  ::kill(pid, SIGKILL);
  ::waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status)) << "the game ended before the kill: " << e2e::ReadFile(output);
  return json::parse(text, nullptr, false);
}

struct Scenario {
  const char* name;
  const char* actions;
};

const Scenario kScenarios[] = {
    {"exercise unlock",
     "click MainCanvas/ExcercisePanel/ExerciseScrollView/ExerciseBar/Exercise1\nwait 1\n"
     "click MainCanvas/PopupUnlock/Dialog/BuyButton\n"},
    {"level-up claim",
     "click MainCanvas/LevelPanel/LevelUpBtn\n"
     "click MainCanvas/LevelUpPopup/Dialog/ClaimButton\n"},
    {"doubled level-up claim",
     "click MainCanvas/LevelPanel/LevelUpBtn\n"
     "click MainCanvas/LevelUpPopup/Dialog/X2Button\nwait 1.1\n"},
    {"speed upgrade", "click MainCanvas/Bottom/ArmPage/SpeedButton\n"},
    {"weight upgrade", "click MainCanvas/Bottom/ArmPage/WeightButton\n"},
};

TEST(SaveCrash, AKillRightAfterAPurchaseOrClaimLeavesItWithItsPrice) {
  for (const Scenario& s : kScenarios) {
    SCOPED_TRACE(s.name);
    e2e::TempDir dir;
    // A returning player with money to spend and a level-up waiting, past the tutorial. The last
    // save was just before this run's start, so no autosave falls between action and kill.
    e2e::SeedStore(dir.path, {{"justNew", 1},
                              {"tutorialStep", 99},
                              {"firstTimePlayer", 1},
                              {"levelLegSpeed", 2},
                              {"levelLegWeight", 2}});
    {
      sqlite3* db = nullptr;
      sqlite3_open((dir.path / "prefs.sqlite3").c_str(), &db);
      sqlite3_exec(db,
                   "INSERT INTO prefs VALUES('energyCurrent','float',5012.0),"
                   "('playerExp','float',125.0),('playerPower','int',62)",
                   nullptr, nullptr, nullptr);
      sqlite3_close(db);
    }
    const json dump = RunAndKill(dir, s.actions);
    ASSERT_TRUE(dump.is_object()) << "no dump came through the FIFO";

    std::string integrity;
    const auto rows = ReadStore(dir.path, integrity);
    EXPECT_EQ(integrity, "ok");
    const json& hud = Fields(dump, "GameUIManager");
    // The game's own money at that moment: the store must hold it, give or take what one frame
    // of training pays after the action's handler saved.
    const double money = hud["energyCurrent"].get<double>();
    EXPECT_NEAR(FloatOf(rows, "energyCurrent"), money, 1 + money * 1e-3);
    EXPECT_EQ(IntOf(rows, "playerLevel", 1), hud["playerLevel"].get<int>());
    int bought = 0;
    for (const char* part : {"Arm", "Leg", "Body"}) {
      const json& panel = Fields(dump, std::string(part) + "Manager");
      for (const char* kind : {"Speed", "Weight"}) {
        const std::string key = std::string("level") + part + kind;
        const std::string field = std::string("level") + kind;
        EXPECT_EQ(IntOf(rows, key, 1), panel[field].get<int>()) << key;
        bought += static_cast<int>(IntOf(rows, key, 1)) - 1;
      }
    }
    // 50 to start, and 5 to 7 more for each level bought beyond the first.
    const long long power = IntOf(rows, "playerPower", 50);
    EXPECT_GE(power, 50 + 5 * bought);
    EXPECT_LE(power, 50 + 7 * bought);
    for (const auto& c : dump["components"]) {
      if (c["type"] != "ExerciseContentController") continue;
      const int index = c["fields"]["exerciseIndex"].get<int>();
      if (index == 0) continue;  // the free first entry is never stored
      EXPECT_EQ(IntOf(rows, "exercise" + std::to_string(index), 0) == 1,
                c["fields"]["unlocked"].get<bool>())
          << "exercise" << index;
    }
  }
}

}  // namespace
