// Losing focus is often the last thing a phone lets the game do: the save file itself must hold
// what the game had at that moment, with no frame left to commit it.
#include <sqlite3.h>

#include <gtest/gtest.h>

#include <string>

#include "../platform/ScratchDir.h"
#include "gym/GameUIManager.h"
#include "host/GameSession.h"
#include "platform/scene/Engine.h"

namespace kg::host {
namespace {

// What another process (a person's sqlite3 shell) reads from the file now.
std::string StoredText(const std::filesystem::path& file, const std::string& key) {
  sqlite3* db = nullptr;
  std::string value = "(absent)";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(st) == SQLITE_ROW)
      value = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return value;
}

TEST(PauseFlush, TheFileHoldsTheFramesWritesRightAfterPause) {
  kg::test::ScratchDir dir;
  Options options;
  options.headless = true;
  options.dataDir = dir.path().string();
  GameSession session(options);
  session.Boot();
  for (int i = 0; i < 4 * 60; ++i) session.Frame(1.0 / 60);  // into the gym, before an autosave
  ASSERT_NE(GameUIManager::Instance, nullptr);
  GameUIManager::Instance->energyCurrent = 4321;
  session.Pause(true);
  EXPECT_EQ(StoredText(dir / "prefs.sqlite3", "energyCurrent"), "4321.0");
  EXPECT_EQ(StoredText(dir / "prefs.sqlite3", "energyCurrentExact"), "4321");
  session.Pause(false);
  session.Quit();
}

}  // namespace
}  // namespace kg::host
