#include "host/GameSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "../platform/ScratchDir.h"
#include "platform/Log.h"

namespace kg::host {
namespace {

Options HeadlessIn(const std::filesystem::path& dir) {
  Options o;
  o.headless = true;
  o.dataDir = dir.string();
  return o;
}

bool LogHas(const std::string& part) {
  const auto& lines = Log::Lines();
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

// The player is told in the run's log (and so in the dump) where an unreadable save went.
TEST(GameSessionTest, ASaveMovedAsideIsReportedInTheRunsLog) {
  kg::test::ScratchDir dir;
  std::ofstream(dir / "prefs.sqlite3") << "not a database, just words";
  Log::Warning("a line of an earlier run");
  {
    GameSession session(HeadlessIn(dir.path()));
    EXPECT_TRUE(LogHas("moved it to")) << "log has " << Log::Lines().size() << " lines";
    EXPECT_FALSE(LogHas("a line of an earlier run"));
  }
  bool kept = false;
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    kept |= e.path().filename().string().starts_with("prefs.sqlite3.damaged-");
  EXPECT_TRUE(kept);
}

}  // namespace
}  // namespace kg::host
