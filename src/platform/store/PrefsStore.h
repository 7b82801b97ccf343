#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace kg {

// The save store cannot be used at all: data directory missing and not creatable, not writable,
// the database locked or unreadable, a commit refused. The message names the file and the reason.
class StoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The variant index is the type: keep the order of PrefType and PrefValue together.
enum class PrefType { Int = 0, Float = 1, String = 2 };
using PrefValue = std::variant<std::int32_t, float, std::string>;

inline PrefType TypeOf(const PrefValue& value) {
  return static_cast<PrefType>(value.index());
}
// "int", "float" or "string": the words of the file's type column.
const char* PrefTypeName(PrefType type);

struct PrefEntry {
  std::string key;
  PrefValue value;
};

// The game's saved progress: key -> (type, value), in `prefs.sqlite3` of the data directory.
//
// Contract:
// - Reads come from memory (the whole table is loaded at Open); writes change memory at once and
//   are queued. Commit() writes every queued change in one transaction; the engine calls it at the
//   end of each frame, Flush() on pause and quit. A crash loses only what was not committed.
// - A key remembers its type. Reading it as another type yields the caller's default; writing it
//   as another type replaces type and value. Keys are case-sensitive byte strings.
// - Main thread only. Not copyable or movable; owned through the unique_ptr Open returns.
class PrefsStore {
 public:
  static constexpr const char* kFileName = "prefs.sqlite3";

  // Creates dataDir if needed. A file that is not a store of this schema is moved aside to
  // `prefs.sqlite3.damaged-YYYYMMDD-HHMMSS` (its -wal/-shm beside it), one line goes to *log (may
  // be null) and to stderr, the player's notice is posted (StoreNotices), and a fresh store is
  // made. A file of this schema that holds anything more (a trigger, a view, another table) is
  // moved aside the same way and its rows copied into the fresh store. A -wal or -shm that does
  // not belong to the save (a link, a journal whose frames damage the save or make it another
  // save) is moved aside before SQLite could apply it; a save with a journal beside it was not
  // closed cleanly and gets the full integrity check instead of the quick one.
  // Throws StoreError when the directory cannot be created or written, when the save is a link,
  // a directory or another kind of non-file (refused, left as it is), or when the file cannot be
  // opened for reasons other than its content (locked, permissions, a full disk): the save is
  // then left untouched.
  static std::unique_ptr<PrefsStore> Open(const std::filesystem::path& dataDir,
                                          std::vector<std::string>* log);
  // Creates dataDir and its parents when missing, the directory itself 0700 (a directory that
  // already exists keeps its mode). Throws StoreError naming it when it cannot be made.
  static void CreateDataDir(const std::filesystem::path& dataDir);
  // No file: Commit and Flush only drop the queue. For tests and tools.
  static std::unique_ptr<PrefsStore> OpenInMemory();

  // Commits what is queued; a failure here is printed to stderr, not thrown, with what is lost.
  ~PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  std::int32_t GetInt(std::string_view key, std::int32_t def) const;
  float GetFloat(std::string_view key, float def) const;
  std::string GetString(std::string_view key, std::string_view def) const;
  void SetInt(std::string_view key, std::int32_t value);
  // NaN is refused with a warning on stderr (SQLite would store it as NULL): the key keeps its
  // previous value. Infinities are stored as they are.
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  // The stored value of any type; null when the key is absent. Valid until the next write.
  const PrefValue* Find(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // One transaction with every queued change; nothing to do when the queue is empty. On failure
  // the transaction is rolled back, the queue is kept, StoreError is thrown and the player's
  // "cannot save" notice is posted (cleared by the next commit that succeeds). While commits
  // fail, only every kRetryEvery-th call tries again (a full disk makes each try cost a
  // transaction's worth of failing writes); the calls between return at once, writing nothing,
  // with SaveFailing() still true.
  void Commit();
  // Commit (always trying, whatever the retry pace), then checkpoint the WAL into the main
  // file. Commit alone survives a crash of the process; the checkpoint also makes the data
  // durable against a power loss (WAL synchronous mode is NORMAL, so frame commits cost no
  // fsync). On failure the StoreError says what is not saved yet.
  void Flush();
  bool HasPendingChanges() const { return deleteAllPending_ || queued_ > 0; }
  // True from a failed commit until one succeeds.
  bool SaveFailing() const { return failing_; }
  // What a failed save leaves unsaved: "12 changes since 10:31:02 (energyCurrent, levelArmSpeed
  // and 10 more)"; empty when nothing is queued.
  std::string UnsavedSummary() const;

  // Commits between two tries while saving fails: at 60 frames a second, two tries a second.
  static constexpr int kRetryEvery = 30;
  // The journal (-wal) is checkpointed every kCheckpointPages pages and cut back to
  // kJournalLimit bytes after each checkpoint, so it stays well under a megabyte (SQLite's
  // default let it reach about 4 MB, too much for a nearly full disk).
  static constexpr int kCheckpointPages = 64;
  static constexpr std::int64_t kJournalLimit = 256 * 1024;

  // For tests: drops the queue and closes the file as a crash would leave it, without committing.
  // The object then behaves as an in-memory store and may only be read or destroyed.
  void Abandon();

  // Every key with its type and value, sorted by key (byte order).
  std::vector<PrefEntry> Snapshot() const;
  std::size_t Size() const { return values_.size(); }
  bool InMemory() const { return db_ == nullptr; }
  // Empty for an in-memory store.
  const std::filesystem::path& FilePath() const { return path_; }
  // What Open did to the player's files that the player must be told (a save or a journal moved
  // aside, and where it is kept), one sentence each; the runtime posts them as notices.
  const std::vector<std::string>& OpeningNotices() const { return notices_; }

 private:
  struct StatementCloser {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Statement = std::unique_ptr<sqlite3_stmt, StatementCloser>;
  using ValueMap = std::map<std::string, PrefValue, std::less<>>;

  PrefsStore() = default;
  void OpenFile(const std::filesystem::path& path, std::vector<std::string>* log);
  // Moves aside a -wal/-shm that cannot belong to the save; true when a journal is left beside
  // it (the save was not closed cleanly).
  bool SetAsideForeignJournal(std::vector<std::string>* log);
  void Connect();
  void Setup(std::vector<std::string>* log);
  bool CheckSchema();  // true when the file holds no table yet
  // The transaction of Commit; throws StoreError.
  void WriteQueue();
  void LoadRows(std::vector<std::string>* log);
  void PrepareStatements();
  void Close();
  // The value given as an int32, a float or a string view: written in place, so a key written
  // before (and a string no longer than its last value) costs no allocation.
  template <class V>
  void Put(std::string_view key, const V& value);
  void Queue(std::string_view key, const PrefValue* value);
  void Unqueue();
  [[noreturn]] void Fail(std::string_view what) const;

  ValueMap values_;
  // Changes in key order: a value to upsert, or a row to delete. A key's entry stays after its
  // commit, unqueued, with its memory, for the next write of that key.
  struct Pending {
    bool queued = false;
    bool erase = false;
    PrefValue value;
  };
  std::map<std::string, Pending, std::less<>> pending_;
  std::size_t queued_ = 0;
  // DeleteAll since the last commit: the transaction empties the table before the queued upserts.
  bool deleteAllPending_ = false;

  // Saving fails (Commit threw): the tries are paced, every kRetryEvery-th Commit.
  bool failing_ = false;
  int retryIn_ = 0;
  std::int64_t unsavedSince_ = 0;  // wall-clock seconds of the oldest uncommitted change
  // Set by Setup: the save was not closed cleanly, so its check is the full one.
  bool fullCheck_ = false;
  // Objects beside the prefs table that CheckSchema found ("trigger t", "view v"), if any.
  std::string foreignObjects_;
  std::vector<std::string> notices_;

  std::filesystem::path path_;
  sqlite3* db_ = nullptr;  // null for an in-memory store
  // Prepared once at Open and reused by every Commit.
  Statement begin_, commit_, rollback_, upsert_, deleteOne_, deleteAll_;
};

}  // namespace kg
