#include "host/GameSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "../platform/ScratchDir.h"
#include "platform/base/Application.h"
#include "platform/base/Log.h"
#include "platform/scene/Engine.h"
#include "platform/store/Prefs.h"
#include "platform/store/PrefsStore.h"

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

// Both hosts take the picture after the first frame whose clock has reached --at; a moment on
// a frame boundary belongs to that frame, though a sum of 1/60 s steps may fall just short.
TEST(GameSessionTest, TheScreenshotIsDueOnceAfterTheFirstFrameAtItsMoment) {
  const struct {
    double at;
    int frame;  // 0: never
  } cases[] = {{-1, 1}, {0, 1}, {3.0 / 60, 3}, {0.051, 4}, {1, 0}};
  for (const auto& c : cases) {
    auto store = PrefsStore::OpenInMemory();
    Options o;
    o.headless = true;
    o.screenshot = "picture.png";
    o.at = c.at;
    GameSession session(o, *store);
    int dueAt = 0, times = 0;
    for (int frame = 1; frame <= 30; ++frame) {
      session.Frame(1.0 / 60);
      if (session.ScreenshotDue()) {
        ++times;
        if (!dueAt) dueAt = frame;
      }
    }
    EXPECT_EQ(dueAt, c.frame) << "at " << c.at;
    EXPECT_EQ(times, c.frame ? 1 : 0) << "at " << c.at;
  }
}

// A session on the caller's store (as tests run the game) plays on that store, which keeps what
// it wrote for the next session, and puts back the process-wide state it set when it ends.
TEST(GameSessionTest, ASessionOnTheCallersStoreKeepsItAndPutsSharedStateBack) {
  auto store = PrefsStore::OpenInMemory();
  Options o;
  o.headless = true;
  o.platform = "android";
  {
    GameSession session(o, *store);
    EXPECT_EQ(Application::platform(), RuntimePlatform::Android);
    Prefs::SetInt("lastClientID", 4);
    session.Frame(1.0 / 60);
    ASSERT_EQ(store->Snapshot().size(), 1u);
    EXPECT_EQ(store->GetInt("lastClientID", 0), 4);
  }
  EXPECT_EQ(Application::platform(), RuntimePlatform::Desktop);
  EXPECT_EQ(Engine::CurrentOrNull(), nullptr);
  Options plain;
  plain.headless = true;
  GameSession next(plain, *store);
  EXPECT_EQ(Prefs::GetInt("lastClientID", 0), 4);
}

// A headless run that cannot start (here an ad mode the stand-in does not know) leaves neither
// its temporary store nor a half-made run behind: the next session starts.
TEST(GameSessionTest, AHeadlessRunThatCannotStartRemovesItsTemporaryStore) {
  Options o;
  o.headless = true;
  o.ads = "sometimes";
  ::testing::internal::CaptureStderr();
  EXPECT_THROW(GameSession session(o), std::invalid_argument);
  const std::string said = ::testing::internal::GetCapturedStderr();
  const std::string::size_type at = said.find(" store in ");
  ASSERT_NE(at, std::string::npos) << said;
  const std::string dir = said.substr(at + 10, said.find(' ', at + 10) - at - 10);
  EXPECT_FALSE(std::filesystem::exists(dir)) << dir;
  EXPECT_EQ(Engine::CurrentOrNull(), nullptr);
  o.ads = "fill";
  GameSession next(o);
  EXPECT_TRUE(std::filesystem::exists(next.dataDir()));
}

}  // namespace
}  // namespace kg::host
