#pragma once
// Runs the real game binary for whole-session tests and collects what it printed.
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace e2e {

struct RunResult {
  int status = -1;
  std::string output;  // standard output and standard error together
};

// Runs a shell command, standard error folded into what it printed.
inline RunResult RunCommand(const std::string& command) {
  RunResult r;
  FILE* p = popen((command + " 2>&1").c_str(), "r");
  if (!p) return r;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
  const int st = pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

inline RunResult RunGame(const std::string& args, const std::string& stdinText = "") {
  std::string cmd = std::string(KG_BINARY) + " " + args;
  std::string inputFile;
  if (!stdinText.empty()) {
    inputFile = (std::filesystem::temp_directory_path() /
                 ("kg-stdin-" + std::to_string(std::random_device{}())))
                    .string();
    std::ofstream(inputFile) << stdinText;
    cmd += " < " + inputFile;
  }
  RunResult r = RunCommand(cmd);
  if (!inputFile.empty()) std::filesystem::remove(inputFile);
  return r;
}

// A fresh data directory, removed when the test ends.
struct TempDir {
  std::filesystem::path path;
  TempDir() {
    path = std::filesystem::temp_directory_path() /
           ("kg-e2e-" + std::to_string(std::random_device{}()) + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::string operator/(const std::string& name) const { return (path / name).string(); }
};

// Writes integer keys into DIR/prefs.sqlite3 before a run, as an earlier session would have:
// e.g. {"justNew", 1} for a player who has seen the intro.
inline void SeedStore(const std::filesystem::path& dir,
                      const std::vector<std::pair<std::string, int>>& keys) {
  sqlite3* db = nullptr;
  if (sqlite3_open((dir / "prefs.sqlite3").string().c_str(), &db) != SQLITE_OK)
    throw std::runtime_error("cannot open the store to seed it");
  sqlite3_exec(db,
               "PRAGMA journal_mode=WAL;"
               "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL "
               "CHECK(type IN ('int','float','string')), value NOT NULL)",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?, 'int', ?)", -1,
                     &st, nullptr);
  for (const auto& [key, value] : keys) {
    sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(st, 2, value);
    sqlite3_step(st);
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
}

inline std::string ReadFile(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace e2e
