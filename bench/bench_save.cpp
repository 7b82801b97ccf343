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

#include "Paired.h"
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

// The reference's file and statements: the whole save written first, so each round updates
// rows of a table of the save's size, with the store's own settings (WAL, synchronous NORMAL,
// its writes not re-checked).
class BareSave {
 public:
  BareSave(const std::filesystem::path& file, const std::vector<kg::PrefEntry>& all,
           std::vector<Row> rows)
      : rows_(std::move(rows)) {
    sqlite3_open(file.c_str(), &db_);
    sqlite3_exec(db_,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; "
                 "PRAGMA ignore_check_constraints=ON; CREATE TABLE prefs(key TEXT PRIMARY KEY, "
                 "type TEXT NOT NULL CHECK(type IN ('int','float','string')), value NOT NULL)",
                 nullptr, nullptr, nullptr);
    sqlite3_prepare_v2(db_, "BEGIN IMMEDIATE", -1, &begin_, nullptr);
    sqlite3_prepare_v2(db_, "COMMIT", -1, &commit_, nullptr);
    sqlite3_prepare_v2(db_,
                       "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) ON CONFLICT(key) "
                       "DO UPDATE SET type = excluded.type, value = excluded.value",
                       -1, &upsert_, nullptr);
    sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
    for (const kg::PrefEntry& entry : all) Put(entry.key, entry.value);
    sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
  }
  ~BareSave() {
    sqlite3_finalize(begin_);
    sqlite3_finalize(commit_);
    sqlite3_finalize(upsert_);
    sqlite3_close(db_);
  }
  BareSave(const BareSave&) = delete;
  BareSave& operator=(const BareSave&) = delete;

  // One transaction writing every row, its values alternating between rounds. False on failure.
  bool Write() {
    const bool odd = (++round_ & 1) != 0;
    sqlite3_step(begin_);
    sqlite3_reset(begin_);
    for (const Row& row : rows_) Put(row.key, odd ? row.before : row.after);
    const bool ok = sqlite3_step(commit_) == SQLITE_DONE;
    sqlite3_reset(commit_);
    return ok;
  }
  const char* error() const { return sqlite3_errmsg(db_); }
  size_t rows() const { return rows_.size(); }

 private:
  void Put(const std::string& key, const kg::PrefValue& value) {
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    Bind(upsert_, value);
    sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
  }

  std::vector<Row> rows_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  long round_ = 0;
};

std::unique_ptr<BareSave> ReferenceOf(const std::filesystem::path& file) {
  std::vector<kg::PrefEntry> all;
  std::vector<Row> rows;
  {
    auto memory = kg::PrefsStore::OpenInMemory();
    rows = RowsOfOneSave(*memory, all);
  }
  if (rows.empty()) return nullptr;
  return std::make_unique<BareSave>(file, all, std::move(rows));
}

void BM_Save_BareSqliteSameRows(benchmark::State& state) {
  const BenchDir dir;
  const auto bare = ReferenceOf(dir.path / "prefs.sqlite3");
  if (!bare) {
    state.SkipWithError("one save changed no rows");
    for (auto _ : state) {
    }
    return;
  }
  for (auto _ : state)
    if (!bare->Write()) state.SkipWithError(bare->error());
  state.counters["rows"] = static_cast<double>(bare->rows());
}
BENCHMARK(BM_Save_BareSqliteSameRows)->Unit(benchmark::kMicrosecond);

// The two in turn within every iteration, each on a file of its own: the ratio of their
// medians holds where the two benchmarks above, timed apart, move with the machine's load and
// the file system's.
void BM_Save_PairedSameRows(benchmark::State& state) {
  const BenchDir dir;
  const auto bare = ReferenceOf(dir.path / "reference.sqlite3");
  const std::filesystem::path ours = dir.path / "game";
  std::filesystem::create_directories(ours);
  auto store = kg::PrefsStore::Open(ours, nullptr);
  {
    SavingScene scene(*store);
    if (!bare || !scene.Ready()) {
      state.SkipWithError("the game scene did not load, or one save changed no rows");
      for (auto _ : state) {
      }
      return;
    }
    double money = 1e9;
    bench::Paired(
        state,
        [&] {
          GameUIManager::Instance->energyCurrent = (money += 1.25);
          DataManager::Instance->SaveData();
          store->Commit();
        },
        [&] { bare->Write(); });
    state.counters["rows"] = static_cast<double>(bare->rows());
  }
}
BENCHMARK(BM_Save_PairedSameRows)->Unit(benchmark::kMicrosecond);

}  // namespace
