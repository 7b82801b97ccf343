// One save of the progress as the game makes it: DataManager::SaveData on the real game scene
// (every key from the HUD and the three panels), then the commit the frame's end makes, on a
// store file in WAL mode. The money changes every round so each commit writes. Beside it the
// reference: a bare SQLite transaction writing the same rows (the keys that one such save
// changes, with their types and values), on a file holding the same save, as the store does it.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "content/Scenes.h"
#include "gym/DataManager.h"
#include "gym/GameUIManager.h"
#include "platform/run/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/store/PrefsStore.h"

namespace {

struct BenchDir {
  BenchDir() {
    path = std::filesystem::temp_directory_path() / ("kg-bench-save-" + std::to_string(::getpid()));
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~BenchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::filesystem::path path;
};

// The scene's save loaded on `store`, as the game has it once the HUD has read the progress.
struct SavingScene {
  explicit SavingScene(kg::PrefsStore& store) : runtime(store) {
    content::RunStartupHook();
    content::RegisterScenes(runtime.engine());
    runtime.engine().LoadSceneNow(1);
    // The HUD loads the progress; each frame's end commits what it wrote.
    for (int i = 0; i < 3; ++i) runtime.Frame(1.0 / 60);
  }
  bool Ready() const {
    return DataManager::Instance && GameUIManager::Instance && DataManager::CanSave();
  }
  kg::Runtime runtime;
};

void BM_Save_SaveDataCommitted(benchmark::State& state) {
  const BenchDir dir;
  auto store = kg::PrefsStore::Open(dir.path, nullptr);
  {
    SavingScene scene(*store);
    if (!scene.Ready()) {
      state.SkipWithError("the game scene has no DataManager, or its HUD did not load");
    } else {
      double money = 1e9;
      for (auto _ : state) {
        GameUIManager::Instance->energyCurrent = (money += 1.25);
        DataManager::Instance->SaveData();
        store->Commit();
      }
    }
  }
}
BENCHMARK(BM_Save_SaveDataCommitted)->Unit(benchmark::kMicrosecond);

struct Row {
  std::string key;
  kg::PrefValue before, after;
};

// The rows one save writes: the keys whose value it changed, with the value before and after.
std::vector<Row> RowsOfOneSave(kg::PrefsStore& store, std::vector<kg::PrefEntry>& all) {
  SavingScene scene(store);
  if (!scene.Ready()) return {};
  GameUIManager::Instance->energyCurrent = 1e9;
  DataManager::Instance->SaveData();
  store.Commit();
  const std::vector<kg::PrefEntry> before = store.Snapshot();
  GameUIManager::Instance->energyCurrent = 1e9 + 1.25;
  DataManager::Instance->SaveData();
  all = store.Snapshot();
  std::vector<Row> rows;
  for (const kg::PrefEntry& entry : all) {
    const kg::PrefValue* old = nullptr;
    for (const kg::PrefEntry& b : before)
      if (b.key == entry.key) old = &b.value;
    if (!old || *old != entry.value)
      rows.push_back({entry.key, old ? *old : entry.value, entry.value});
  }
  return rows;
}

void Bind(sqlite3_stmt* st, const kg::PrefValue& value) {
  sqlite3_bind_text(st, 2, kg::PrefTypeName(kg::TypeOf(value)), -1, SQLITE_STATIC);
  if (const auto* i = std::get_if<std::int32_t>(&value)) {
    sqlite3_bind_int(st, 3, *i);
  } else if (const auto* f = std::get_if<float>(&value)) {
    sqlite3_bind_double(st, 3, static_cast<double>(*f));
  } else {
    const std::string& text = std::get<std::string>(value);
    sqlite3_bind_text(st, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
  }
}

void BM_Save_BareSqliteSameRows(benchmark::State& state) {
  std::vector<kg::PrefEntry> all;
  std::vector<Row> rows;
  {
    auto memory = kg::PrefsStore::OpenInMemory();
    rows = RowsOfOneSave(*memory, all);
  }
  if (rows.empty()) {
    state.SkipWithError("one save changed no rows");
    for (auto _ : state) {
    }
    return;
  }
  const BenchDir dir;
  sqlite3* db = nullptr;
  sqlite3_open((dir.path / "prefs.sqlite3").c_str(), &db);
  // The store's own settings: WAL, synchronous NORMAL, its writes not re-checked.
  sqlite3_exec(db,
               "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; "
               "PRAGMA ignore_check_constraints=ON; CREATE TABLE prefs(key TEXT PRIMARY KEY, "
               "type TEXT NOT NULL CHECK(type IN ('int','float','string')), value NOT NULL)",
               nullptr, nullptr, nullptr);
  sqlite3_stmt *begin = nullptr, *commit = nullptr, *upsert = nullptr;
  sqlite3_prepare_v2(db, "BEGIN IMMEDIATE", -1, &begin, nullptr);
  sqlite3_prepare_v2(db, "COMMIT", -1, &commit, nullptr);
  sqlite3_prepare_v2(db,
                     "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) ON CONFLICT(key) DO "
                     "UPDATE SET type = excluded.type, value = excluded.value",
                     -1, &upsert, nullptr);
  const auto put = [&](const std::string& key, const kg::PrefValue& value) {
    sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    Bind(upsert, value);
    sqlite3_step(upsert);
    sqlite3_reset(upsert);
  };
  // The whole save first, so each round updates rows of a table of the save's size.
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  for (const kg::PrefEntry& entry : all) put(entry.key, entry.value);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  long n = 0;
  for (auto _ : state) {
    const bool odd = (++n & 1) != 0;
    sqlite3_step(begin);
    sqlite3_reset(begin);
    for (const Row& row : rows) put(row.key, odd ? row.before : row.after);
    if (sqlite3_step(commit) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(db));
    sqlite3_reset(commit);
  }
  state.counters["rows"] = static_cast<double>(rows.size());
  sqlite3_finalize(begin);
  sqlite3_finalize(commit);
  sqlite3_finalize(upsert);
  sqlite3_close(db);
}
BENCHMARK(BM_Save_BareSqliteSameRows)->Unit(benchmark::kMicrosecond);

}  // namespace
