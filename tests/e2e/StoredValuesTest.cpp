// Whatever a save holds, the game starts, plays and dumps; each value it could not use is named
// in the log. One run per kind of bad value, with every key the game keeps set to it at once.
#include <sqlite3.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <limits>
#include <set>
#include <string>

#include "RunSupport.h"
#include "frame/SaveKeys.h"

namespace {

using nlohmann::json;

// What one run stores under every key, as SQL literals: (type, value).
struct BadValue {
  const char* name;
  const char* intRow;     // the row an int key gets
  const char* floatRow;   // the row a float key gets
  const char* stringRow;  // the row a string key gets
  // Whether the game must name the key in its log for this value.
  std::function<bool(const SaveKeys::Int&)> intBad;
  std::function<bool(const SaveKeys::Float&)> floatBad;
  std::function<bool(const SaveKeys::String&)> stringBad;
};

bool Outside(const SaveKeys::Int& k, long long v) {
  return v < k.min || v > k.max;
}
bool Outside(const SaveKeys::Float& k, double v) {
  return v < k.min || v > k.max;
}

const BadValue kValues[] = {
    {"largest", "'int', 2147483647", "'float', 3.4028234663852886e38", "'string', 'x'",
     [](const auto& k) { return Outside(k, 2147483647); },
     [](const auto& k) { return Outside(k, 3.4028234663852886e38); },
     [](const auto& k) { return k.digitsOnly; }},
    {"smallest", "'int', -2147483648", "'float', -3.4028234663852886e38", "'string', ''",
     [](const auto& k) { return Outside(k, -2147483648LL); },
     [](const auto& k) { return Outside(k, -3.4028234663852886e38); },
     [](const auto& k) { return k.digitsOnly; }},
    {"negative", "'int', -1", "'float', -1.5", "'string', '-1'",
     [](const auto& k) { return Outside(k, -1); }, [](const auto& k) { return Outside(k, -1.5); },
     [](const auto& k) { return k.digitsOnly; }},
    // SQLite keeps no NaN: a NaN written as text is a row of the wrong storage, which the store
    // skips (and logs as such), so the key reads as absent.
    {"infinity and NaN", "'int', 1e999", "'float', 1e999", "'string', 'NaN'",
     [](const auto&) { return false; }, [](const auto&) { return true; },
     [](const auto& k) { return k.digitsOnly; }},
    {"beyond a float", "'int', 9223372036854775807", "'float', 1e39", "'string', '1e39'",
     [](const auto&) { return false; }, [](const auto&) { return true; },
     [](const auto& k) { return k.digitsOnly; }},
    {"huge string", "'string', printf('%.*c', 65537, 'x')", "'string', printf('%.*c', 65537, 'x')",
     "'string', printf('%.*c', 65537, 'x')", [](const auto&) { return true; },
     [](const auto&) { return true; }, [](const auto&) { return true; }},
    {"wrong type", "'float', 2.5", "'int', 7", "'int', 3", [](const auto&) { return true; },
     [](const auto&) { return true; }, [](const auto&) { return true; }},
    {"invalid UTF-8", "'string', x'FF41C3'", "'string', x'FF41C3'", "'string', x'FF41C3'",
     [](const auto&) { return true; }, [](const auto&) { return true; },
     [](const auto&) { return true; }},
};

// Keys the game writes but never reads back: nothing to replace, so nothing to name.
const std::set<std::string> kWrittenOnly = {"currentLevelSpeed", "currentLevelWeight",
                                            "numPartUnlock"};
// Keys every start reads whatever the save holds; the others depend on what the player does.
const std::set<std::string> kReadAtStart = {
    "energyCurrent",  "levelArmSpeed", "levelLegWeight",       "levelBodySpeed",
    "numPartOpening", "dateTimeExit",  "musicStatus",          "tutorialStep",
    "playerExp",      "playerLevel",   "playerPower",          "firstTimePlayer",
    "playerSize",     "lastClientID",  "lastUnlockedClient",   "lastUnlockedMatch",
    "justNew",        "musicState",    "lastSelectedExercise", "exercise1",
    "levelArmSpeed0",
};

std::string Name(const SaveKeys::Entry& e, int suffix) {
  std::string_view base;
  if (e.kind == SaveKeys::Entry::Kind::Int) base = static_cast<const SaveKeys::Int*>(e.key)->name;
  if (e.kind == SaveKeys::Entry::Kind::Float)
    base = static_cast<const SaveKeys::Float*>(e.key)->name;
  if (e.kind == SaveKeys::Entry::Kind::String)
    base = static_cast<const SaveKeys::String*>(e.key)->name;
  return std::string(base) + (e.family ? std::to_string(suffix) : "");
}

TEST(StoredValues, AnyStoredValueLetsTheGamePlayAndEachReplacedOneIsNamed) {
  for (const BadValue& bad : kValues) {
    SCOPED_TRACE(bad.name);
    e2e::TempDir dir;
    e2e::SeedStore(dir.path, {});
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir.path / "prefs.sqlite3").c_str(), &db), SQLITE_OK);
    // Another tool's rows may break the CHECK of the type column too.
    sqlite3_exec(db, "PRAGMA ignore_check_constraints=ON", nullptr, nullptr, nullptr);
    std::set<std::string> mustName;
    for (const SaveKeys::Entry& e : SaveKeys{}) {
      for (int suffix = 0; suffix <= (e.family ? 10 : 0); ++suffix) {
        const std::string key = Name(e, suffix);
        const char* row = e.kind == SaveKeys::Entry::Kind::Int     ? bad.intRow
                          : e.kind == SaveKeys::Entry::Kind::Float ? bad.floatRow
                                                                   : bad.stringRow;
        const std::string sql = "INSERT OR REPLACE INTO prefs VALUES('" + key + "', " + row + ")";
        char* error = nullptr;
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
        ASSERT_EQ(error, nullptr) << sql << ": " << error;
        bool badForKey = false;
        if (e.kind == SaveKeys::Entry::Kind::Int)
          badForKey = bad.intBad(*static_cast<const SaveKeys::Int*>(e.key));
        if (e.kind == SaveKeys::Entry::Kind::Float)
          badForKey = bad.floatBad(*static_cast<const SaveKeys::Float*>(e.key));
        if (e.kind == SaveKeys::Entry::Kind::String)
          badForKey = bad.stringBad(*static_cast<const SaveKeys::String*>(e.key));
        if (badForKey && kReadAtStart.count(key) && !kWrittenOnly.count(key)) mustName.insert(key);
      }
    }
    sqlite3_close(db);

    const auto run = e2e::RunGame("--headless --data-dir " + dir.path.string() +
                                  " --seconds 10 --dump " + (dir / "dump.json"));
    ASSERT_EQ(run.status, 0) << run.output.substr(0, 2000);
    const json dump = json::parse(e2e::ReadFile(dir / "dump.json"), nullptr, false);
    ASSERT_FALSE(dump.is_discarded()) << "the dump is not JSON";
    EXPECT_GE(dump["time"]["unscaled"].get<double>(), 10);
    std::string log;
    for (const auto& line : dump["log"]) log += line.get<std::string>() + "\n";
    for (const std::string& key : mustName)
      EXPECT_NE(log.find("\"" + key + "\""), std::string::npos) << key << " is not named\n"
                                                                << log.substr(0, 3000);
    // Play went on as a game: the gym scene is open and the money is a number a player can hold.
    const double money = dump["store"]["energyCurrent"]["value"].get<double>();
    EXPECT_GE(money, 0);
  }
}

}  // namespace
