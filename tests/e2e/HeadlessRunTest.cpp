// Whole runs of the real binary: the loading scene hands over, bad input fails clearly.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "RunSupport.h"

namespace {

using nlohmann::json;

// Compares the whole path, so a nested object matches only by its full path. Absence is a plain
// false with no test failure, which lets callers assert that an object is gone.
bool HasObject(const json& dump, const std::string& path) {
  for (const auto& o : dump["objects"])
    if (o["path"] == path) return true;
  return false;
}

TEST(HeadlessRun, LoadingSceneHandsOverToTheGameScene) {
  e2e::TempDir dir;
  // Before 2.5 s the loader still shows; after it the game scene has replaced it.
  auto early = e2e::RunGame("--headless --data-dir " + dir.path.string() + " --seconds 2 --dump -");
  ASSERT_EQ(early.status, 0) << early.output;
  json d1 = json::parse(early.output);
  EXPECT_TRUE(HasObject(d1, "Loader"));
  EXPECT_FALSE(HasObject(d1, "GameData"));

  auto late = e2e::RunGame("--headless --data-dir " + dir.path.string() + " --seconds 4 --dump -");
  ASSERT_EQ(late.status, 0) << late.output;
  json d = json::parse(late.output);
  // Four seconds at 60 frames a second: 4 * 60 = 240, so this also pins the default frame rate.
  EXPECT_EQ(d["time"]["frame"], 240);
  EXPECT_FALSE(HasObject(d, "Loader"));
  EXPECT_TRUE(HasObject(d, "GameData"));
  for (const char* k : {"time", "store", "events", "objects", "components", "ads", "audio", "log"})
    EXPECT_TRUE(d.contains(k)) << k;
  // Stays false when no RemoteDataController is dumped at all, so a missing component fails the
  // check just as one with empty fields does.
  bool tables = false;
  for (const auto& c : d["components"])
    if (c["type"] == "RemoteDataController") tables = !c["fields"].empty();
  EXPECT_TRUE(tables);
  EXPECT_TRUE(std::filesystem::exists(dir.path / "prefs.sqlite3"));
}

TEST(HeadlessRun, ListPrintsEveryObjectWithItsComponents) {
  auto r = e2e::RunGame("--list");
  ASSERT_EQ(r.status, 0) << r.output;
  // A tab parts the object's path from its components, which are joined by commas without spaces;
  // changing either separator breaks this match.
  EXPECT_NE(r.output.find("GameData\tRemoteDataController,RemoteFirebase"), std::string::npos)
      << r.output;
}

TEST(HeadlessRun, ScriptErrorsStopWithFileLineAndStatusTwo) {
  e2e::TempDir dir;
  struct Case {
    std::string script;
    std::string message;
  };
  const Case cases[] = {
      {"wait 3\ndance\n", "<stdin>:2: unknown action 'dance'"},
      {"wait 3\nclick Canvas/NoSuchThing\n", "<stdin>:2: 'Canvas/NoSuchThing' names nothing"},
      {"wait 3\nclick MainCanvas/PopupUnlock/Dialog/BuyButton\n",
       "<stdin>:2: 'MainCanvas/PopupUnlock/Dialog/BuyButton' is not shown"},
      {"wait 3\nclick @NoSuchType.Handler\n", "<stdin>:2: '@NoSuchType.Handler' names nothing"},
      {"wait 3\nshot /dev/null/a.png\n", "<stdin>:2: cannot write the screenshot"},
  };
  for (const auto& c : cases) {
    auto r = e2e::RunGame("--headless --data-dir " + dir.path.string() + " --script -", c.script);
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
  }
}

TEST(HeadlessRun, UnusableDataDirectoryIsReportedNotCrashed) {
  e2e::TempDir dir;
  const std::string file = dir / "not-a-directory";
  e2e::RunGame("--headless --data-dir " + dir.path.string() + " --seconds 0");
  { std::ofstream(file) << "x"; }
  // The stream above is a temporary, closed at the end of its statement, so the file is on disk
  // before this run starts.
  auto r = e2e::RunGame("--headless --seconds 1 --data-dir " + file);
  // Status 1 is for a data directory that cannot be used; script and command line errors give 2.
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_NE(r.output.find("not-a-directory"), std::string::npos) << r.output;
}

TEST(HeadlessRun, BadCommandLineIsStatusTwoWithUsage) {
  // A frame lasts 1 / fps seconds, so a rate of 0 has no frame length.
  auto r = e2e::RunGame("--headless --fps 0");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.output.find("usage:"), std::string::npos);
}

}  // namespace
