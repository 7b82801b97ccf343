// The save store's per-frame cost: one Commit of 30 changed keys, against the same 30 upserts
// written straight to SQLite with prepared statements, both on a file in WAL mode with
// synchronous=NORMAL (the store's own settings).
// The reference runs twice: "unchecked" skips the schema's CHECK as the store does (the
// like-for-like figure, so the gap is the store's own overhead); "checked" evaluates it, which is
// what any other writer of this schema pays.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <string>

#include "platform/store/PrefsStore.h"

namespace {

constexpr int kKeysPerType = 10;

struct BenchDir {
  BenchDir() {
    path = std::filesystem::temp_directory_path() /
           ("kg-bench-store-" + std::to_string(::getpid()) + "-" + std::to_string(next++));
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~BenchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  static inline int next = 0;
  std::filesystem::path path;
};

// Key names and two alternating string values per key, built before timing starts, so both
// benchmarks spend the same on them.
struct Workload {
  Workload() {
    for (int k = 0; k < kKeysPerType; ++k) {
      intKeys[k] = "levelSpeed" + std::to_string(k);
      floatKeys[k] = "muscle" + std::to_string(k);
      stringKeys[k] = "LastClaim" + std::to_string(k);
      for (int parity = 0; parity < 2; ++parity) {
        strings[parity][k] = std::to_string(638400000000000000LL + k * 7 + parity);
      }
    }
  }
  std::array<std::string, kKeysPerType> intKeys, floatKeys, stringKeys;
  std::array<std::array<std::string, kKeysPerType>, 2> strings;
};

void BM_Store_PrefsStoreCommit30(benchmark::State& state) {
  const BenchDir dir;
  const Workload work;
  auto store = kg::PrefsStore::Open(dir.path, nullptr);
  std::int32_t n = 0;
  for (auto _ : state) {
    ++n;
    for (int k = 0; k < kKeysPerType; ++k) {
      store->SetInt(work.intKeys[k], n + k);
      store->SetFloat(work.floatKeys[k], static_cast<float>(n) * 0.5f + static_cast<float>(k));
      store->SetString(work.stringKeys[k], work.strings[n & 1][k]);
    }
    store->Commit();
  }
  state.SetItemsProcessed(state.iterations() * 3 * kKeysPerType);
}
BENCHMARK(BM_Store_PrefsStoreCommit30);

void Check(sqlite3* db, int rc, benchmark::State& state) {
  if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
    state.SkipWithError(sqlite3_errmsg(db));
}

void BM_Store_BareSqliteCommit30(benchmark::State& state, bool checkConstraints) {
  const BenchDir dir;
  const Workload work;
  sqlite3* db = nullptr;
  Check(db, sqlite3_open((dir.path / "prefs.sqlite3").c_str(), &db), state);
  Check(db,
        sqlite3_exec(db,
                     "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                     "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL "
                     "CHECK(type IN ('int','float','string')), value NOT NULL)",
                     nullptr, nullptr, nullptr),
        state);
  if (!checkConstraints) {
    Check(db, sqlite3_exec(db, "PRAGMA ignore_check_constraints=ON", nullptr, nullptr, nullptr),
          state);
  }
  sqlite3_stmt* begin = nullptr;
  sqlite3_stmt* commit = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_prepare_v2(db, "BEGIN IMMEDIATE", -1, &begin, nullptr);
  sqlite3_prepare_v2(db, "COMMIT", -1, &commit, nullptr);
  sqlite3_prepare_v2(db,
                     "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) ON CONFLICT(key) DO "
                     "UPDATE SET type = excluded.type, value = excluded.value",
                     -1, &upsert, nullptr);
  const auto put = [&](const std::string& key, const char* type, auto bindValue) {
    sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(upsert, 2, type, -1, SQLITE_STATIC);
    bindValue();
    sqlite3_step(upsert);
    sqlite3_reset(upsert);
  };
  std::int32_t n = 0;
  for (auto _ : state) {
    ++n;
    sqlite3_step(begin);
    sqlite3_reset(begin);
    for (int k = 0; k < kKeysPerType; ++k) {
      put(work.intKeys[k], "int", [&] { sqlite3_bind_int(upsert, 3, n + k); });
      put(work.floatKeys[k], "float", [&] {
        sqlite3_bind_double(upsert, 3, static_cast<float>(n) * 0.5f + static_cast<float>(k));
      });
      put(work.stringKeys[k], "string", [&] {
        const std::string& text = work.strings[n & 1][k];
        sqlite3_bind_text(upsert, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
      });
    }
    Check(db, sqlite3_step(commit), state);
    sqlite3_reset(commit);
  }
  state.SetItemsProcessed(state.iterations() * 3 * kKeysPerType);
  sqlite3_finalize(begin);
  sqlite3_finalize(commit);
  sqlite3_finalize(upsert);
  sqlite3_close(db);
}
BENCHMARK_CAPTURE(BM_Store_BareSqliteCommit30, unchecked, false);
BENCHMARK_CAPTURE(BM_Store_BareSqliteCommit30, checked, true);

// What the game does every frame: a handful of reads answered from memory.
void BM_Store_PrefsStoreGetInt(benchmark::State& state) {
  auto store = kg::PrefsStore::OpenInMemory();
  const Workload work;
  for (int k = 0; k < kKeysPerType; ++k) store->SetInt(work.intKeys[k], k);
  for (int k = 0; k < kKeysPerType; ++k) store->SetString(work.stringKeys[k], work.strings[0][k]);
  int k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(store->GetInt(work.intKeys[k], 1));
    k = (k + 1) % kKeysPerType;
  }
}
BENCHMARK(BM_Store_PrefsStoreGetInt);

}  // namespace
