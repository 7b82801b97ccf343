#include "platform/store/PrefsStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdlib.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <iostream>
#include <limits>
#include <system_error>
#include "platform/base/Bit.h"
#include "platform/base/CharConv.h"
#include "platform/base/Log.h"
#include "platform/store/SqliteMemory.h"
#include "platform/store/StoreNotices.h"

namespace kg {

namespace {

constexpr const char* kSchema =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL "
    "CHECK(type IN ('int','float','string')), value NOT NULL)";

// The file's content is not a store of our schema: it is moved aside and a fresh one made.
// Everything else (locks, permissions, I/O) is a StoreError and leaves the file alone, so a
// second running copy of the game never costs a player the save.
struct DamagedFile {
  std::string reason;
};
// The file is a store of our schema with more in it (a trigger, a view, another table): its
// rows are read, then it is moved aside and a clean store made of them.
struct ExtraObjects {
  std::string what;
};

// A journal much larger than the bounded one the game keeps is no journal of this save.
constexpr std::uintmax_t kLargestJournal = 64u << 20;

bool DiskFull(sqlite3* db) {
  const int error = sqlite3_system_errno(db);
  return (sqlite3_extended_errcode(db) & 0xff) == SQLITE_FULL || error == ENOSPC || error == EDQUOT;
}

// SQLite's message, with the system's cause where SQLite only says "disk I/O error".
std::string Reason(sqlite3* db) {
  std::string reason = sqlite3_errmsg(db);
  const int error = sqlite3_system_errno(db);
  if (DiskFull(db)) return "the disk is full (" + reason + ")";
  const int primary = sqlite3_extended_errcode(db) & 0xff;
  if (error != 0 && (primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN))
    reason += std::string(" (") + std::strerror(error) + ")";
  return reason;
}

std::string Clock(std::int64_t seconds) {
  const std::time_t at = static_cast<std::time_t>(seconds);
  std::tm local{};
  localtime_r(&at, &local);
  char text[16];
  std::strftime(text, sizeof text, "%H:%M:%S", &local);
  return text;
}

// What lstat says of a name in the data directory, without following a link.
enum class Entry { Missing, File, Other };
Entry EntryAt(const std::string& path, struct stat* info = nullptr) {
  struct stat own {};
  struct stat& st = info ? *info : own;
  if (::lstat(path.c_str(), &st) != 0) return Entry::Missing;
  return S_ISREG(st.st_mode) ? Entry::File : Entry::Other;
}

// The save itself must be a plain file: the game never writes through a link, and a directory
// or a device where the save should be is a person's mistake to be told about, not overwritten.
void RefuseNonFile(const std::filesystem::path& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode)) return;
  const std::string fix = " (move it away, or choose another data directory with --data-dir)";
  if (S_ISLNK(info.st_mode))
    throw StoreError("prefs: " + path.string() +
                     " is a symbolic link; the game does not read or write its save through a "
                     "link" +
                     fix);
  if (S_ISDIR(info.st_mode))
    throw StoreError("prefs: " + path.string() + " is a directory, not a save file" + fix);
  throw StoreError("prefs: " + path.string() + " is not a regular file" + fix);
}

bool IsContentError(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string Timestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

bool Exists(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

void Report(std::vector<std::string>* log, const std::string& line) {
  std::cerr << line << '\n';
  if (log) log->push_back(line);
}

// Moves the file and its -wal/-shm aside under one free name; the WAL keeps its suffix so the
// damaged copy can still be opened together with it. Never overwrites an earlier damaged copy.
// With `journalOnly`, only the -wal and -shm go, as `prefs.sqlite3.foreign-...-wal`.
std::filesystem::path MoveAside(const std::filesystem::path& path, bool journalOnly = false) {
  const std::string base = path.string() + (journalOnly ? ".foreign-" : ".damaged-") + Timestamp();
  std::string target = base;
  for (int n = 2; Exists(target) || Exists(target + "-wal") || Exists(target + "-shm"); ++n) {
    target = base + "-" + std::to_string(n);
  }
  for (const char* suffix : {"", "-wal", "-shm"}) {
    if (journalOnly && *suffix == '\0') continue;
    const std::filesystem::path from = path.string() + suffix;
    if (!Exists(from)) continue;
    std::error_code ec;
    std::filesystem::rename(from, target + suffix, ec);
    if (ec) {
      throw StoreError("prefs: cannot move the damaged save " + from.string() + " aside to " +
                       target + suffix + ": " + ec.message());
    }
  }
  return target;
}

// Opens an existing file without following a link, or makes a new one that no other file can
// be (O_EXCL); -1 with errno set when neither works.
int OpenNoFollow(const std::string& path, int flags) {
  int fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
  if (fd < 0 && errno == ENOENT)
    fd = ::open(path.c_str(), flags | O_CREAT | O_EXCL | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW, 0600);
  return fd;
}

// The save is created 0600 whatever the umask (SQLite would make it 0644, and its -wal and -shm
// take the main file's mode); a save an older version left readable by others is closed up.
// Modes are set on the open descriptor: a name swapped for a link in between changes nothing.
void KeepPrivate(const std::filesystem::path& path) {
  const auto closeUp = [](int fd) {
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() &&
        (info.st_mode & 077) != 0)
      ::fchmod(fd, 0600);
    ::close(fd);
  };
  const int fd = OpenNoFollow(path.string(), O_RDWR);
  if (fd < 0) return;  // SQLite's own open reports what is wrong
  closeUp(fd);
  for (const char* suffix : {"-wal", "-shm"}) {
    const int side =
        ::open((path.string() + suffix).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    if (side >= 0) closeUp(side);
  }
}

void ProbeWritable(const std::filesystem::path& dir) {
  // A name of this process's own, made new: a link or file planted under the probe's name is
  // neither followed nor emptied.
  const std::filesystem::path probe =
      dir / (".prefs-write-probe-" + std::to_string(static_cast<long>(::getpid())));
  const auto make = [&] {
    return ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  };
  int fd = make();
  // Left by a run killed at this very step with this process id: the name is taken back.
  if (fd < 0 && errno == EEXIST && ::unlink(probe.c_str()) == 0) fd = make();
  if (fd < 0) {
    const int error = errno;
    throw StoreError("prefs: cannot write in data directory " + dir.string() + ": " +
                     (error == ENOSPC || error == EDQUOT ? "the disk is full (" : "(") +
                     std::strerror(error) + ") (choose another one with --data-dir)");
  }
  ::close(fd);
  ::unlink(probe.c_str());
}

const char* StorageClassName(int storage) {
  switch (storage) {
    case SQLITE_INTEGER:
      return "an integer";
    case SQLITE_FLOAT:
      return "a real";
    case SQLITE_TEXT:
      return "a text";
    case SQLITE_BLOB:
      return "a blob";
    default:
      return "a null";
  }
}

std::string ColumnBytes(sqlite3_stmt* statement, int column) {
  const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
  const int size = sqlite3_column_bytes(statement, column);
  return bytes ? std::string(bytes, static_cast<std::size_t>(size)) : std::string();
}

std::uintmax_t SizeOrZero(const std::filesystem::path& path) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  return ec ? 0 : size;
}

// Checked before SQLite opens the file: given a file that is not a database, SQLite would
// treat the -wal beside it as stale and delete it.
std::optional<std::string> HeaderProblem(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;  // SQLite reports it
  const std::uintmax_t size = SizeOrZero(path);
  if (size == 0) {
    if (SizeOrZero(path.string() + "-wal") == 0) return std::nullopt;  // a fresh file
    return "it is empty, with a WAL beside it";
  }
  static constexpr char kMagic[] = "SQLite format 3";  // 16 bytes with its terminator
  char header[sizeof kMagic] = {};
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return std::nullopt;
  const std::size_t got = std::fread(header, 1, sizeof header, file);
  std::fclose(file);
  if (size < 100 || got != sizeof header || std::memcmp(header, kMagic, sizeof kMagic) != 0) {
    return "file is not a database: it does not start with a complete SQLite header";
  }
  return std::nullopt;
}

// Runs one setup statement, handing each result row to onRow.
template <typename OnRow>
void RunSetup(sqlite3* db, const std::filesystem::path& path, const char* sql, OnRow&& onRow) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statement(raw, &sqlite3_finalize);
  while (rc == SQLITE_OK || rc == SQLITE_ROW) {
    if (rc == SQLITE_ROW) onRow(statement.get());
    rc = sqlite3_step(statement.get());
    if (rc == SQLITE_DONE) return;
  }
  const std::string reason = Reason(db);
  if (IsContentError(rc)) throw DamagedFile{reason};
  const bool locked = (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
  throw StoreError("prefs: cannot open " + path.string() + ": " + reason +
                   (locked ? " (is another copy of the game using this data directory?)" : "") +
                   " (while running \"" + sql + "\")");
}

}  // namespace

const char* PrefTypeName(PrefType type) {
  switch (type) {
    case PrefType::Int:
      return "int";
    case PrefType::Float:
      return "float";
    case PrefType::String:
      return "string";
  }
  return "int";
}

void PrefsStore::StatementCloser::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

std::unique_ptr<PrefsStore> PrefsStore::Open(const std::filesystem::path& dataDir,
                                             std::vector<std::string>* log) {
  CreateDataDir(dataDir);
  ProbeWritable(dataDir);
  std::unique_ptr<PrefsStore> store(new PrefsStore());
  store->OpenFile(dataDir / kFileName, log);
  return store;
}

void PrefsStore::CreateDataDir(const std::filesystem::path& dataDir) {
  std::error_code ec;
  const bool existed = std::filesystem::exists(dataDir, ec);
  std::filesystem::create_directories(dataDir, ec);
  if (ec) {
    throw StoreError("prefs: cannot create data directory " + dataDir.string() + ": " +
                     ec.message() + " (choose another one with --data-dir)");
  }
  // The directory holds the player's keys and save: a new one is the player's alone. One the
  // player chose and made is left as it is.
  if (!existed) std::filesystem::permissions(dataDir, std::filesystem::perms::owner_all, ec);
  if (!std::filesystem::is_directory(dataDir, ec)) {
    throw StoreError("prefs: data directory " + dataDir.string() + " is not a directory");
  }
}

std::unique_ptr<PrefsStore> PrefsStore::OpenInMemory() {
  return std::unique_ptr<PrefsStore>(new PrefsStore());
}

PrefsStore::~PrefsStore() {
  // The last try, whatever the retry pace; what it cannot write is lost, and said so.
  retryIn_ = 0;
  const std::string unsaved = UnsavedSummary();
  try {
    Commit();
  } catch (const std::exception& error) {
    std::cerr << "prefs: closing without saving " << unsaved << ": " << error.what() << '\n';
  }
  Close();
}

void PrefsStore::OpenFile(const std::filesystem::path& path, std::vector<std::string>* log) {
  path_ = path;
  RefuseNonFile(path_);
  std::optional<std::string> damage = HeaderProblem(path_);
  bool rowsKept = false;
  if (!damage) {
    fullCheck_ = SetAsideForeignJournal(log);
    Connect();
    try {
      Setup(log);
      return;
    } catch (const DamagedFile& damaged) {
      Close();
      values_.clear();
      damage = damaged.reason;
    } catch (const ExtraObjects& extra) {
      Close();
      damage = "it holds " + extra.what + ", which a save does not have";
      rowsKept = true;
    }
  }
  fullCheck_ = false;
  const std::filesystem::path movedTo = MoveAside(path_);
  if (rowsKept) {
    Report(log, "prefs: " + path_.string() + " cannot be used as a save store (" + *damage +
                    "); moved it to " + movedTo.string() + " and copied its " +
                    std::to_string(values_.size()) + " rows into a fresh store");
    notices_.push_back("Your save held more than a save does, so it was set aside at " +
                       movedTo.string() + "; your progress was copied into a clean save.");
  } else {
    Report(log, "prefs: " + path_.string() + " cannot be opened as a save store (" + *damage +
                    "); moved it to " + movedTo.string() + " and started a fresh store");
    notices_.push_back(
        "Your save could not be read, so a new game has started. The old save is "
        "kept at " +
        movedTo.string() + ".");
  }
  Connect();
  try {
    Setup(log);
  } catch (const DamagedFile& damaged) {
    throw StoreError("prefs: a fresh store at " + path_.string() +
                     " is unusable: " + damaged.reason);
  }
  if (rowsKept) {
    for (const auto& [key, value] : values_) Queue(key, &value);
    Commit();
  }
}

namespace {

// The save as SQLite would read it with (or without) the journal beside it, checked on a copy
// in a private temporary directory so that neither file changes: the full integrity check and
// the schema. Empty when it is sound.
std::optional<std::string> CopyProblem(
    const std::filesystem::path& save, bool withJournal,
    const std::function<std::optional<std::string>(const std::filesystem::path&)>& check) {
  std::string pattern = (std::filesystem::temp_directory_path() / "kg-prefs-check-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) return std::nullopt;  // no room to check: SQLite's own checks
  const std::filesystem::path dir = pattern;
  const std::filesystem::path copy = dir / PrefsStore::kFileName;
  std::error_code ec;
  std::filesystem::copy_file(save, copy, ec);
  if (!ec && withJournal)
    std::filesystem::copy_file(save.string() + "-wal", copy.string() + "-wal", ec);
  std::optional<std::string> problem;
  if (!ec) problem = check(copy);
  std::filesystem::remove_all(dir, ec);
  return problem;
}

// Page size of a database header (offset 16) or a WAL header (offset 8), big-endian; 1 means
// 65536 in a database header. 0 when unreadable.
std::uint32_t PageSizeAt(const std::string& path, long offset, int bytes) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return 0;
  unsigned char b[4] = {};
  const bool read =
      std::fseek(file, offset, SEEK_SET) == 0 &&
      std::fread(b, 1, static_cast<std::size_t>(bytes), file) == static_cast<std::size_t>(bytes);
  std::fclose(file);
  if (!read) return 0;
  std::uint32_t size = 0;
  for (int i = 0; i < bytes; ++i) size = size << 8 | b[i];
  return bytes == 2 && size == 1 ? 65536 : size;
}

// The -shm file is the live index of the journal only where the file system maps it shared;
// the browser's in-memory one keeps the mapping apart from the file, whose bytes then lag
// behind the journal, so there the journal is judged by the save's checks alone.
#ifdef __EMSCRIPTEN__
constexpr bool kLiveIndex = false;
#else
constexpr bool kLiveIndex = true;
#endif

// Whether the journal's salts (WAL header, bytes 16..23) are the ones the shared-memory index
// beside it records (wal-index header, bytes 32..39, copied as they are): the index is this
// journal's, written by the connection that wrote it. An index that has not recorded a frame yet
// says nothing.
bool IndexAgreesWithJournal(const std::string& wal, const std::string& shm) {
  unsigned char walHeader[24] = {}, index[48] = {};
  const auto read = [](const std::string& path, unsigned char* into, std::size_t size) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    const bool whole = std::fread(into, 1, size, file) == size;
    std::fclose(file);
    return whole;
  };
  if (!read(wal, walHeader, sizeof walHeader)) return false;
  if (!read(shm, index, sizeof index)) return false;
  std::uint32_t frames = 0;
  std::memcpy(&frames, index + 16, sizeof frames);  // mxFrame, native order
  const bool initialised = index[12] != 0;
  if (!initialised || frames == 0) return true;
  return std::memcmp(walHeader + 16, index + 32, 8) == 0;
}

}  // namespace

bool PrefsStore::SetAsideForeignJournal(std::vector<std::string>* log) {
  const std::string wal = path_.string() + "-wal";
  const std::string shm = path_.string() + "-shm";
  struct stat walInfo {
  }, shmInfo{};
  const Entry walEntry = EntryAt(wal, &walInfo);
  const Entry shmEntry = EntryAt(shm, &shmInfo);
  if (walEntry == Entry::Missing && shmEntry == Entry::Missing) return false;

  std::string why;
  if (walEntry == Entry::Other || shmEntry == Entry::Other) {
    why = "a journal file beside it is a link or not a regular file";
  } else if ((walEntry == Entry::File && walInfo.st_nlink > 1) ||
             (shmEntry == Entry::File && shmInfo.st_nlink > 1)) {
    why = "a journal file beside it is also another file (a hard link)";
  } else if (walEntry == Entry::Missing) {
    // A shared-memory index with no journal holds nothing of the save; SQLite would empty it.
    why = "a shared-memory file lies beside it with no journal";
  } else if (EntryAt(path_.string()) == Entry::Missing) {
    why = "a journal lies where there is no save";
  } else if (kLiveIndex && walInfo.st_size > 0 && shmEntry == Entry::Missing) {
    // The game's journal always has its index beside it, a crash or a kill included.
    why = "a journal lies beside it with no shared-memory index: it was not left by this game";
  } else if (kLiveIndex && walInfo.st_size > 0 && !IndexAgreesWithJournal(wal, shm)) {
    why = "the journal beside it is not the one its shared-memory index belongs to";
  } else if (walInfo.st_size > 0) {
    // Without its journal, a save that holds no table yet is no sound save to keep.
    bool withoutJournal = false;
    const auto check = [&](const std::filesystem::path& copy) -> std::optional<std::string> {
      PrefsStore probe;
      probe.path_ = copy;
      try {
        probe.Connect();
        if (probe.CheckSchema() && withoutJournal) return "it holds no table";
        std::string verdict;
        RunSetup(probe.db_, copy, "PRAGMA integrity_check(1)", [&](sqlite3_stmt* row) {
          verdict = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
        });
        if (verdict != "ok") return "integrity check: " + verdict;
      } catch (const DamagedFile& damaged) {
        return damaged.reason;
      } catch (const StoreError& error) {
        return std::string(error.what());
      }
      return std::nullopt;
    };
    const std::uint32_t walPage = PageSizeAt(wal, 8, 4);
    const std::uint32_t savePage = PageSizeAt(path_.string(), 16, 2);
    if (static_cast<std::uintmax_t>(walInfo.st_size) > kLargestJournal) {
      why = "the journal beside it is far larger than the game's";
    } else if (walPage != 0 && savePage != 0 && walPage != savePage) {
      why = "the journal beside it is of another page size";
    } else if (const auto withJournal = CopyProblem(path_, true, check)) {
      // Only a journal that damages a sound save is set aside; a save damaged either way is.
      withoutJournal = true;
      if (CopyProblem(path_, false, check)) return true;
      why = "with the journal beside it applied, " + *withJournal;
    }
  }
  if (why.empty()) return walEntry == Entry::File && walInfo.st_size > 0;

  const std::filesystem::path movedTo = MoveAside(path_, true);
  Report(log, "prefs: " + path_.string() + ": " + why + "; moved the -wal and -shm to " +
                  movedTo.string() + "-wal/-shm before opening the save");
  if (walEntry == Entry::File)
    notices_.push_back("A journal file that did not belong to your save was set aside at " +
                       movedTo.string() + "-wal.");
  return false;
}

void PrefsStore::Connect() {
  SqliteMemory::Install();  // done at start already; this keeps the allocator linked in
  KeepPrivate(path_);
  const int rc =
      sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    const std::string reason = db_ ? Reason(db_) : sqlite3_errstr(rc);
    Close();
    throw StoreError("prefs: cannot open " + path_.string() + ": " + reason);
  }
  sqlite3_extended_result_codes(db_, 1);
  // Until Setup accepts the file, closing must not checkpoint the WAL into it or delete the WAL:
  // a file that is moved aside keeps the bytes it had.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  // The schema of a file from elsewhere must not run functions of its own on our reads.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  // Another process holding the write lock (a person's sqlite3 shell) is waited for briefly.
  sqlite3_busy_timeout(db_, 250);
}

void PrefsStore::Setup(std::vector<std::string>* log) {
  // Read-only checks first: a file that turns out not to be ours is moved aside byte for byte.
  // The first statement that reads the header is where "file is not a database" shows.
  const bool empty = CheckSchema();
  // The schema's CHECK(type IN (...)) makes SQLite build a temporary b-tree for every written
  // row (it looks up a list of three or more constants that way): a commit of 30 keys measured
  // 0.2 to 1.3 ms with it, 0.06 ms without. Our writes bind the type from PrefTypeName, so the
  // check cannot fail for them; it stays in the schema and still guards every other writer.
  // Set before the quick check, which would otherwise call one row of a type another tool wrote
  // a damaged file: LoadRows skips such a row, and the rest of the save is kept.
  RunSetup(db_, path_, "PRAGMA ignore_check_constraints=ON", [](sqlite3_stmt*) {});
  // A save left with its journal (a crash, a kill, a lost power) gets the full check: the quick
  // one does not compare the indexes with the table, which is where a journal of another save
  // applied to this one shows.
  std::string verdict;
  RunSetup(db_, path_, fullCheck_ ? "PRAGMA integrity_check(1)" : "PRAGMA quick_check(1)",
           [&](sqlite3_stmt* row) {
             verdict = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
           });
  if (verdict != "ok") {
    for (char& c : verdict) c = c == '\n' ? ' ' : c;  // the log line stays one line
    throw DamagedFile{"integrity check: " + verdict};
  }
  if (!foreignObjects_.empty()) {
    // Read-only so far: the rows are taken as they are, and the file is moved aside unchanged.
    LoadRows(log);
    throw ExtraObjects{foreignObjects_};
  }
  if (sqlite3_db_readonly(db_, "main") == 1) {
    throw StoreError("prefs: " + path_.string() +
                     " is read-only; the game cannot save there (check its permissions)");
  }

  std::string mode;
  RunSetup(db_, path_, "PRAGMA journal_mode=WAL", [&](sqlite3_stmt* row) {
    mode = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
  });
  if (mode != "wal") {
    Report(log, "prefs: " + path_.string() + " runs in journal mode " + mode +
                    ", not WAL (the file system may not support it)");
  }
  // NORMAL in WAL mode: a commit survives a crash of the process and never corrupts the file;
  // only a power loss can drop the last commits, which Flush guards against with a checkpoint.
  RunSetup(db_, path_, "PRAGMA synchronous=NORMAL", [](sqlite3_stmt*) {});
  RunSetup(db_, path_, ("PRAGMA wal_autocheckpoint=" + std::to_string(kCheckpointPages)).c_str(),
           [](sqlite3_stmt*) {});
  RunSetup(db_, path_, ("PRAGMA journal_size_limit=" + std::to_string(kJournalLimit)).c_str(),
           [](sqlite3_stmt*) {});
  if (empty) RunSetup(db_, path_, kSchema, [](sqlite3_stmt*) {});
  LoadRows(log);
  PrepareStatements();
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
}

bool PrefsStore::CheckSchema() {
  int objects = 0;
  std::string prefsKind;
  foreignObjects_.clear();
  RunSetup(db_, path_, "SELECT type, name, tbl_name FROM sqlite_master", [&](sqlite3_stmt* row) {
    ++objects;
    const std::string kind = ColumnBytes(row, 0);
    const std::string name = ColumnBytes(row, 1);
    if (name == "prefs") prefsKind = kind;
    // The table and the index of its primary key are all a save holds.
    const bool ours =
        (kind == "table" && name == "prefs") ||
        (kind == "index" && name == "sqlite_autoindex_prefs_1" && ColumnBytes(row, 2) == "prefs");
    if (ours) return;
    if (!foreignObjects_.empty()) foreignObjects_ += ", ";
    std::string shown = name.substr(0, 40);
    for (char& c : shown) c = std::isprint(static_cast<unsigned char>(c)) ? c : '?';
    foreignObjects_ += kind + " \"" + shown + "\"";
  });
  if (objects == 0) return true;
  if (prefsKind.empty()) throw DamagedFile{"it has no prefs table"};
  if (prefsKind != "table") throw DamagedFile{"its prefs is a " + prefsKind + ", not a table"};

  struct Column {
    std::string name, type;
    int notNull, primaryKey;
  };
  const std::vector<Column> expected = {
      {"key", "TEXT", 0, 1}, {"type", "TEXT", 1, 0}, {"value", "", 1, 0}};
  std::vector<Column> actual;
  RunSetup(db_, path_, "PRAGMA table_info(prefs)", [&](sqlite3_stmt* row) {
    std::string type = ColumnBytes(row, 2);
    for (char& c : type) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    actual.push_back(
        {ColumnBytes(row, 1), type, sqlite3_column_int(row, 3), sqlite3_column_int(row, 5)});
  });
  bool same = actual.size() == expected.size();
  for (std::size_t i = 0; same && i < actual.size(); ++i) {
    same = actual[i].name == expected[i].name && actual[i].type == expected[i].type &&
           actual[i].notNull == expected[i].notNull &&
           actual[i].primaryKey == expected[i].primaryKey;
  }
  if (!same) {
    std::string columns;
    for (const Column& column : actual) {
      if (!columns.empty()) columns += ", ";
      columns += column.name;
      if (!column.type.empty()) columns.append(" ").append(column.type);
    }
    throw DamagedFile{"its prefs table has columns (" + columns +
                      "), not (key TEXT PRIMARY KEY, type TEXT NOT NULL, value NOT NULL)"};
  }
  return false;
}

void PrefsStore::LoadRows(std::vector<std::string>* log) {
  RunSetup(db_, path_, "SELECT key, type, value FROM prefs", [&](sqlite3_stmt* row) {
    // Storage classes first: a later conversion would change what sqlite3_column_type says.
    const bool keyIsNull = sqlite3_column_type(row, 0) == SQLITE_NULL;
    const int storage = sqlite3_column_type(row, 2);
    const std::string key = ColumnBytes(row, 0);
    const std::string type = ColumnBytes(row, 1);
    std::optional<PrefValue> value;
    std::string problem = std::string(StorageClassName(storage)) + " value";
    if (type == "int" && storage == SQLITE_INTEGER) {
      const sqlite3_int64 number = sqlite3_column_int64(row, 2);
      if (number >= std::numeric_limits<std::int32_t>::min() &&
          number <= std::numeric_limits<std::int32_t>::max()) {
        value = static_cast<std::int32_t>(number);
      } else {
        problem = "a value beyond 32 bits";
      }
    } else if (type == "float" && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
      const double number = sqlite3_column_double(row, 2);
      constexpr double kLargest = std::numeric_limits<float>::max();
      if (std::isfinite(number) && std::fabs(number) > kLargest) {
        // Narrowing it would be undefined; an infinity says "too large" and the game's range
        // check of the key then replaces it.
        char text[32];
        const auto end = std::to_chars(text, text + sizeof text, number).ptr;
        Report(log, "prefs: " + path_.string() + ": key \"" + key + "\" holds " +
                        std::string(text, end) + ", beyond a float; read as " +
                        (number > 0 ? "inf" : "-inf"));
        value = number > 0 ? std::numeric_limits<float>::infinity()
                           : -std::numeric_limits<float>::infinity();
      } else {
        value = static_cast<float>(number);
      }
    } else if (type == "string" && (storage == SQLITE_TEXT || storage == SQLITE_BLOB)) {
      value = ColumnBytes(row, 2);
    }
    if (keyIsNull) problem = "a null key";
    // Only a hand-edited file gets here; the row stays in the file until the key is written.
    if (!value || keyIsNull) {
      Report(log, "prefs: " + path_.string() + ": ignoring the row of key \"" + key + "\": type '" +
                      type + "' with " + problem);
      return;
    }
    values_.insert_or_assign(key, std::move(*value));
  });
}

void PrefsStore::PrepareStatements() {
  const auto prepare = [&](Statement& statement, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) != SQLITE_OK) {
      sqlite3_finalize(raw);
      Fail(std::string("cannot prepare \"") + sql + "\"");
    }
    statement.reset(raw);
  };
  prepare(begin_, "BEGIN IMMEDIATE");
  prepare(commit_, "COMMIT");
  prepare(rollback_, "ROLLBACK");
  prepare(upsert_,
          "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
          "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value");
  prepare(deleteOne_, "DELETE FROM prefs WHERE key = ?1");
  prepare(deleteAll_, "DELETE FROM prefs");
}

void PrefsStore::Close() {
  begin_.reset();
  commit_.reset();
  rollback_.reset();
  upsert_.reset();
  deleteOne_.reset();
  deleteAll_.reset();
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

void PrefsStore::Fail(std::string_view what) const {
  throw StoreError("prefs: " + path_.string() + ": " + std::string(what) + ": " +
                   sqlite3_errmsg(db_));
}

const PrefValue* PrefsStore::Find(std::string_view key) const {
  const auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

std::int32_t PrefsStore::GetInt(std::string_view key, std::int32_t def) const {
  const PrefValue* value = Find(key);
  const std::int32_t* number = value ? std::get_if<std::int32_t>(value) : nullptr;
  return number ? *number : def;
}

float PrefsStore::GetFloat(std::string_view key, float def) const {
  const PrefValue* value = Find(key);
  const float* number = value ? std::get_if<float>(value) : nullptr;
  return number ? *number : def;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view def) const {
  const PrefValue* value = Find(key);
  const std::string* text = value ? std::get_if<std::string>(value) : nullptr;
  return text ? *text : std::string(def);
}

bool PrefsStore::HasKey(std::string_view key) const {
  return Find(key) != nullptr;
}

void PrefsStore::SetInt(std::string_view key, std::int32_t value) {
  Put(key, value);
}

void PrefsStore::SetFloat(std::string_view key, float value) {
  if (std::isnan(value)) {
    std::cerr << "prefs: refused to store NaN under \"" << key << "\"; it keeps its value\n";
    return;
  }
  Put(key, value);
}

void PrefsStore::SetString(std::string_view key, std::string_view value) {
  Put(key, value);
}

namespace {

// Whether `slot` holds `value` already; floats bitwise (-0 and 0 differ in the file).
bool Holds(const PrefValue& slot, std::int32_t value) {
  const auto* v = std::get_if<std::int32_t>(&slot);
  return v && *v == value;
}
bool Holds(const PrefValue& slot, float value) {
  const auto* v = std::get_if<float>(&slot);
  return v && std::bit_cast<std::uint32_t>(*v) == std::bit_cast<std::uint32_t>(value);
}
bool Holds(const PrefValue& slot, std::string_view value) {
  const auto* v = std::get_if<std::string>(&slot);
  return v && *v == value;
}

// A string slot keeps its buffer; another type becomes the value.
void Assign(PrefValue& slot, std::string_view value) {
  if (auto* text = std::get_if<std::string>(&slot)) {
    text->assign(value);
  } else {
    slot.emplace<std::string>(value);
  }
}
template <class Number>
void Assign(PrefValue& slot, Number value) {
  slot = value;
}

}  // namespace

template <class V>
void PrefsStore::Put(std::string_view key, const V& value) {
  auto it = values_.find(key);
  if (it != values_.end()) {
    // The game rewrites unchanged keys on every save; those cost no row write.
    if (Holds(it->second, value)) return;
    Assign(it->second, value);
  } else {
    it = values_.emplace(std::string(key), PrefValue{}).first;
    Assign(it->second, value);
  }
  Queue(key, &it->second);
}

// Queues an upsert of `value`, or the key's deletion when it is null.
void PrefsStore::Queue(std::string_view key, const PrefValue* value) {
  if (!HasPendingChanges()) unsavedSince_ = std::time(nullptr);
  auto entry = pending_.find(key);
  if (entry == pending_.end()) entry = pending_.emplace(std::string(key), Pending{}).first;
  Pending& p = entry->second;
  if (!p.queued) ++queued_;
  p.queued = true;
  p.erase = value == nullptr;
  if (!value) return;
  if (const auto* text = std::get_if<std::string>(value)) {
    Assign(p.value, std::string_view(*text));
  } else {
    p.value = *value;
  }
}

void PrefsStore::Unqueue() {
  for (auto& [key, p] : pending_) p.queued = false;
  queued_ = 0;
  deleteAllPending_ = false;
}

void PrefsStore::DeleteKey(std::string_view key) {
  const auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  Queue(key, nullptr);
}

void PrefsStore::DeleteAll() {
  if (!HasPendingChanges()) unsavedSince_ = std::time(nullptr);
  values_.clear();
  Unqueue();
  deleteAllPending_ = true;
}

void PrefsStore::Commit() {
  if (!HasPendingChanges()) return;
  if (!db_) {
    Unqueue();
    return;
  }
  // Between two tries nothing is written and nothing thrown: SaveFailing() stays true.
  if (failing_ && --retryIn_ > 0) return;
  try {
    WriteQueue();
  } catch (const StoreError& error) {
    failing_ = true;
    retryIn_ = kRetryEvery;
    StoreNotices::Replace(StoreNotices::Kind::CannotSave,
                          DiskFull(db_) ? "Progress can't be saved: the disk is full"
                                        : "Progress can't be saved: " + Reason(db_));
    throw;
  }
  if (failing_) {
    Log::Info("prefs: saving to " + path_.string() + " works again; every change is saved");
    StoreNotices::Clear(StoreNotices::Kind::CannotSave);
  }
  failing_ = false;
  retryIn_ = 0;
}

void PrefsStore::WriteQueue() {
  // Steps a cached statement and readies it for the next use; false on an error.
  const auto run = [](sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc == SQLITE_DONE;
  };
  const auto fail = [&](std::string_view what) {
    const std::string reason = Reason(db_);
    if (!sqlite3_get_autocommit(db_)) run(rollback_.get());
    throw StoreError("prefs: cannot save to " + path_.string() + ": " + std::string(what) + ": " +
                     reason + " (the changes are kept for the next try)");
  };

  if (!run(begin_.get())) fail("begin");
  if (deleteAllPending_ && !run(deleteAll_.get())) fail("delete all");
  for (const auto& [key, p] : pending_) {
    if (!p.queued) continue;
    sqlite3_stmt* statement = p.erase ? deleteOne_.get() : upsert_.get();
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (!p.erase) {
      const PrefValue& value = p.value;
      sqlite3_bind_text(statement, 2, PrefTypeName(TypeOf(value)), -1, SQLITE_STATIC);
      if (const auto* number = std::get_if<std::int32_t>(&value)) {
        sqlite3_bind_int(statement, 3, *number);
      } else if (const auto* real = std::get_if<float>(&value)) {
        sqlite3_bind_double(statement, 3, *real);
      } else {
        const std::string& text = std::get<std::string>(value);
        sqlite3_bind_text(statement, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
      }
    }
    if (!run(statement)) fail("write \"" + key + "\"");
  }
  if (!run(commit_.get())) fail("commit");
  Unqueue();
}

std::string PrefsStore::UnsavedSummary() const {
  if (!HasPendingChanges()) return {};
  std::string keys;
  std::size_t named = 0;
  for (const auto& [key, p] : pending_) {
    if (!p.queued) continue;
    if (named < 3) keys += (named ? ", " : "") + key;
    ++named;
  }
  if (deleteAllPending_)
    keys = keys.empty() ? "a reset of the save" : "a reset of the save, " + keys;
  if (named > 3) keys += " and " + std::to_string(named - 3) + " more";
  const std::size_t changes = named + (deleteAllPending_ ? 1 : 0);
  return std::to_string(changes) + (changes == 1 ? " change" : " changes") + " since " +
         Clock(unsavedSince_) + " (" + keys + ")";
}

void PrefsStore::Flush() {
  // Always a real try: pause and quit are the moments that must not wait for the pace.
  retryIn_ = 0;
  try {
    Commit();
  } catch (const StoreError& error) {
    throw StoreError(std::string(error.what()) + "; not saved yet: " + UnsavedSummary());
  }
  // A busy checkpoint (a reader holds the WAL) is harmless: the commit is already in the WAL.
  if (db_) sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

void PrefsStore::Abandon() {
  Unqueue();
  Close();
}

std::vector<PrefEntry> PrefsStore::Snapshot() const {
  std::vector<PrefEntry> entries;
  entries.reserve(values_.size());
  for (const auto& [key, value] : values_) entries.push_back({key, value});
  return entries;
}

}  // namespace kg
