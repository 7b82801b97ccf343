// The save store against what a data directory can hold besides a sound save: links, foreign
// journals, extra schema objects; and against saving that fails.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "ScratchDir.h"
#include "platform/store/PrefsStore.h"
#include "platform/store/StoreNotices.h"

namespace kg {
namespace {

using test::ReadBytes;
using test::ScratchDir;
using test::WriteBytes;

// Opens a connection of its own, creating the file if it is missing, runs the statements and
// closes again. Closing the last connection to a WAL database folds the journal into the main file
// and deletes it; keepWal switches that off, so the committed rows stay in the -wal file.
void Exec(const std::filesystem::path& file, const std::string& sql, bool keepWal = false) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  if (keepWal) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  char* error = nullptr;
  // EXPECT and not ASSERT: after a failed statement the function must still reach the two calls
  // below, which free the message SQLite allocated and close the connection.
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
      << (error ? error : "") << " in " << sql;
  sqlite3_free(error);
  sqlite3_close(db);
}

// Returns the first column of every row as text, so an integer 12 comes back as "12". The file is
// opened read-only, which keeps a missing one from being created. A failed open or prepare gives
// an empty vector, so callers compare against the exact rows they expect. The column must not be
// NULL.
std::vector<std::string> Column(const std::filesystem::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  std::vector<std::string> values;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return {};
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
    while (sqlite3_step(statement) == SQLITE_ROW)
      values.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return values;
}

// The table as the store itself declares it, for files built without the store. WAL mode is
// recorded in the file, so later connections use it too, and the text primary key makes SQLite add
// the index sqlite_autoindex_prefs_1.
constexpr const char* kSchema =
    "PRAGMA journal_mode=WAL; CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL "
    "CHECK(type IN ('int','float','string')), value NOT NULL);";

// Each test gets two empty directories and one log. The log goes to every store that Open makes,
// so its lines add up over all the openings in a test.
class PrefsStoreSafetyTest : public ::testing::Test {
 protected:
  // Notices are reached through static calls and outlive a store, so they are cleared on both
  // sides of a test; otherwise one test's failed save would show up in the next.
  void SetUp() override { StoreNotices::Reset(); }
  void TearDown() override { StoreNotices::Reset(); }
  // Used as a temporary, as in Open()->SetInt(...), the store is destroyed at the end of the
  // statement, and its destructor commits the queued write.
  std::unique_ptr<PrefsStore> Open() { return PrefsStore::Open(dir_.path(), &log_); }
  std::filesystem::path File() const { return dir_ / PrefsStore::kFileName; }
  // Searching backwards from position 0 can match only at the start of the name. The prefix
  // "prefs.sqlite3." with its final dot matches neither the save nor its -wal and -shm, so an
  // empty result for it means nothing was set aside.
  std::vector<std::string> NamesStartingWith(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
      const std::string name = entry.path().filename().string();
      if (name.rfind(prefix, 0) == 0) found.push_back(name);
    }
    // Directory order is unspecified. Sorted, a main file comes before its own -shm and -wal,
    // which the tests rely on when they take the first or last name.
    std::sort(found.begin(), found.end());
    return found;
  }
  bool LogHas(const std::string& part) const {
    return std::any_of(log_.begin(), log_.end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
  }

  ScratchDir dir_;
  ScratchDir elsewhere_;  // where planted links point
  std::vector<std::string> log_;
};

TEST_F(PrefsStoreSafetyTest, TheJournalStaysSmallHoweverMuchIsCommitted) {
  auto store = Open();
  // About 1.5 KB a commit, 3000 times over 300 keys: some 4.5 MB pass through the journal while
  // the live data stays near 450 KB.
  const std::string filler(1500, 'x');
  for (int i = 0; i < 3000; ++i) {
    store->SetString("key" + std::to_string(i % 300), filler + std::to_string(i));
    store->Commit();
  }
  // Measured while the store is open, because a clean close would remove the journal and leave
  // nothing to measure.
  const auto wal = std::filesystem::file_size(dir_ / "prefs.sqlite3-wal");
  // The bound, and the one transaction that may run past it before its checkpoint.
  EXPECT_LE(wal, static_cast<std::uintmax_t>(PrefsStore::kJournalLimit) + 64 * 4096) << wal;
  // Key 299 is last written at i = 2999, since 2999 % 300 = 299, so its value must end in that
  // number.
  EXPECT_EQ(store->GetString("key299", ""), filler + "2999");
}

// What the data directory holds in place of the save, and what the player is told.
TEST_F(PrefsStoreSafetyTest, ASaveThatIsNotAPlainFileIsRefusedAndLeftAsItIs) {
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas below can't capture anything; both paths are passed
    // in instead.
    void (*plant)(const std::filesystem::path& save, const std::filesystem::path& elsewhere);
    const char* message;
  };
  const Case cases[] = {
      {"a link to a file",
       [](const std::filesystem::path& save, const std::filesystem::path& elsewhere) {
         WriteBytes(elsewhere / "victim", "precious");
         std::filesystem::create_symlink(elsewhere / "victim", save);
       },
       "is a symbolic link"},
      {"a dangling link",
       [](const std::filesystem::path& save, const std::filesystem::path& elsewhere) {
         // The link is the same as in the first case but its target is never made, so an open that
         // followed it and created the file would leave a new victim behind.
         std::filesystem::create_symlink(elsewhere / "victim", save);
       },
       "is a symbolic link"},
      {"a directory",
       [](const std::filesystem::path& save, const std::filesystem::path&) {
         std::filesystem::create_directory(save);
       },
       "is a directory, not a save file"},
      {"a FIFO",
       [](const std::filesystem::path& save, const std::filesystem::path&) {
         // Opening a FIFO can block until the other end is opened, so the store has to recognise
         // it beforehand for this case to finish at all.
         ASSERT_EQ(::mkfifo(save.c_str(), 0600), 0);
       },
       "is not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // remove_all accepts a missing path, deletes a directory, and removes a link without touching
    // its target, so one call clears whatever the previous case planted.
    std::filesystem::remove_all(File());
    std::filesystem::remove_all(elsewhere_ / "victim");
    c.plant(File(), elsewhere_.path());
    try {
      Open();
      ADD_FAILURE() << "opened";
    } catch (const StoreError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
      EXPECT_NE(std::string(error.what()).find(File().string()), std::string::npos);
    }
    // Only the first case plants a victim. If the dangling link had been followed, the file would
    // now exist and fail the comparison with "precious".
    if (std::filesystem::exists(elsewhere_ / "victim"))
      EXPECT_EQ(ReadBytes(elsewhere_ / "victim"), "precious");
    else
      EXPECT_FALSE(std::filesystem::exists(elsewhere_ / "victim"));  // nothing made through it
    // Refusing is not the same as setting aside: the planted object keeps its name and no renamed
    // copy appears.
    EXPECT_TRUE(NamesStartingWith("prefs.sqlite3.").empty());
  }
}

TEST_F(PrefsStoreSafetyTest, JournalFilesThatAreLinksAreMovedAsideAndTheirTargetsUntouched) {
  // Counts up by one in each round, 3 to 4 with the -wal link and 4 to 5 with the -shm link, so a
  // value left from an earlier round can't pass for the new one.
  int level = 3;
  Open()->SetInt("level", level);
  for (const char* suffix : {"-wal", "-shm"}) {
    SCOPED_TRACE(suffix);
    const auto victim = elsewhere_ / (std::string("victim") + suffix);
    WriteBytes(victim, "precious");
    ::chmod(victim.c_str(), 0644);
    // A clean close may already have removed the file, and remove does not mind that; but
    // create_symlink fails if the name is still taken.
    std::filesystem::remove(File().string() + suffix);
    std::filesystem::create_symlink(victim, File().string() + suffix);
    {
      auto store = Open();
      EXPECT_EQ(store->GetInt("level", 0), level);
      store->SetInt("level", ++level);
      // Pushes the write through the journal and into the main file while the store is open, so
      // both journal files have been in use before the victim is examined.
      store->Flush();
    }
    EXPECT_EQ(ReadBytes(victim), "precious");
    struct stat info {};
    // The store narrows its own files to the owner. A permission change made through the link
    // would turn the victim's 0644 into 0600, even with its contents unchanged.
    ASSERT_EQ(::stat(victim.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);
    EXPECT_TRUE(LogHas("is a link or not a regular file"));
    // The names are collected before the loop starts, so deleting is harmless to it. The next
    // round then begins without this round's leftovers.
    for (const std::string& name : NamesStartingWith("prefs.sqlite3.foreign-"))
      std::filesystem::remove(dir_ / name);
    EXPECT_EQ(Open()->GetInt("level", 0), level);
  }
}

TEST_F(PrefsStoreSafetyTest, APlantedLinkUnderTheWriteProbesNameIsNotFollowed) {
  const auto victim = elsewhere_ / "victim";
  WriteBytes(victim, "precious");
  // The name ends in a process id. The store opens in this same process, so getpid() here gives
  // the name its probe will use.
  std::filesystem::create_symlink(victim,
                                  dir_ / (".prefs-write-probe-" + std::to_string(::getpid())));
  Open()->SetInt("a", 1);
  EXPECT_EQ(ReadBytes(victim), "precious");
}

TEST_F(PrefsStoreSafetyTest, ASharedMemoryFileHardLinkedToAnotherIsSetAsideNotEmptied) {
  Open()->SetInt("a", 1);
  const auto victim = elsewhere_ / "victim";
  WriteBytes(victim, std::string(40000, 'v'));
  // A hard link is a regular file, so its type alone gives nothing away; what it shares with the
  // victim is the contents. SQLite rebuilds a leftover index in place, which would overwrite the
  // victim as well. Both scratch directories must be on one file system for the link to be made.
  std::filesystem::create_hard_link(victim, File().string() + "-shm");
  EXPECT_EQ(Open()->GetInt("a", 0), 1);
  EXPECT_EQ(ReadBytes(victim), std::string(40000, 'v'));
  EXPECT_EQ(NamesStartingWith("prefs.sqlite3.foreign-").size(), 1u);
}

// A journal from another save, copied beside this one, as a restore from the wrong backup
// leaves it: applied, it would give this save the other's pages.
// Opens the store in a child process that commits `key` = `value` and ends without closing
// anything, as a kill leaves the save: the commit in the journal, the index beside it.
void LeaveAsAKillWould(const std::filesystem::path& dir, const std::string& key, int value) {
  // Call this with no store open on the directory in the parent, as an SQLite connection must not
  // be carried across a fork. The child makes its own connection and leaves through _exit, which
  // runs no destructors, so nothing is checkpointed or removed.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto store = PrefsStore::Open(dir, nullptr);
    store->SetInt(key, value);
    store->Commit();
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // Waiting first ensures that the files have reached their final state. Status 0 shows that the
  // child got past its commit; an exception or a signal would end it otherwise.
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

class ForeignJournalTest : public PrefsStoreSafetyTest,
                           public ::testing::WithParamInterface<bool> {};

TEST_P(ForeignJournalTest, AJournalOfAnotherSaveIsSetAsideBeforeOpening) {
  Exec(File(), kSchema);
  std::string rows;
  for (int i = 0; i < 60; ++i)
    rows += "INSERT INTO prefs VALUES('mine" + std::to_string(i) + "', 'int', " +
            std::to_string(i) + ");";
  // The connection closes after this call, which moves all 60 rows into the main file and leaves
  // no journal of this save.
  Exec(File(), rows);
  ScratchDir other;
  const auto otherFile = other / PrefsStore::kFileName;
  Exec(otherFile, kSchema);
  std::string otherRows;
  for (int i = 0; i < 400; ++i)
    otherRows += "INSERT INTO prefs VALUES('theirs" + std::to_string(i) + "', 'string', '" +
                 std::string(40, 't') + "');";
  // The schema was checkpointed by the call before, so this journal carries the other save's rows,
  // and keepWal leaves it on disk.
  Exec(otherFile, otherRows, true);
  ASSERT_GT(std::filesystem::file_size(otherFile.string() + "-wal"), 0u);
  const std::string foreignWal = ReadBytes(otherFile.string() + "-wal");
  // Alone, and beside this save's own index of an earlier crash.
  const bool withOwnIndex = GetParam();
  if (withOwnIndex) {
    // This commit puts mine0 = 100 into the save's own journal only. The foreign journal then
    // replaces that file, so the value expected below is the main file's 0.
    LeaveAsAKillWould(dir_.path(), "mine0", 100);
    ASSERT_TRUE(std::filesystem::exists(File().string() + "-shm"));
  }
  WriteBytes(File().string() + "-wal", foreignWal);

  {
    auto store = Open();
    EXPECT_EQ(store->GetInt("mine59", -1), 59);
    EXPECT_EQ(store->GetInt("mine0", -1), 0);
    EXPECT_FALSE(store->HasKey("theirs0"));
    // One notice, even in the variant where the index has to go along with the journal.
    ASSERT_EQ(store->OpeningNotices().size(), 1u);
    EXPECT_NE(store->OpeningNotices()[0].find("did not belong to your save"), std::string::npos);
  }
  const auto aside = NamesStartingWith("prefs.sqlite3.foreign-");
  ASSERT_FALSE(aside.empty());
  // With an index set aside too, the names end in -shm and -wal; the journal sorts last, hence
  // back().
  EXPECT_EQ(ReadBytes(dir_ / aside.back()), foreignWal);  // kept byte for byte
  EXPECT_EQ(Column(File(), "PRAGMA integrity_check"), std::vector<std::string>{"ok"});
}

INSTANTIATE_TEST_SUITE_P(AloneAndBesideTheSavesIndex, ForeignJournalTest, ::testing::Bool());

// A save whose key index disagrees with its table (the last key's index entry changed by one
// byte, its order kept): the quick check at a clean start does not look there, the full check
// after an unclean one does.
void BreakTheLastIndexEntry(const std::filesystem::path& file) {
  Exec(file, kSchema);
  std::string rows = "BEGIN;";
  for (int i = 0; i < 500; ++i) {
    char key[8];
    std::snprintf(key, sizeof key, "k%03d", i);
    rows +=
        std::string("INSERT INTO prefs VALUES('") + key + "', 'int', " + std::to_string(i) + ");";
  }
  // Closing the connection checkpoints, so the bytes read from the main file below contain every
  // page.
  Exec(file, rows + "COMMIT;");
  const auto root = Column(file, "SELECT rootpage FROM sqlite_master WHERE type = 'index'");
  ASSERT_EQ(root.size(), 1u);
  std::string bytes = ReadBytes(file);
  constexpr std::size_t kPage = 4096;
  // SQLite numbers pages from 1, so page n starts at (n - 1) * 4096: page 3 at byte 8192.
  std::size_t page = std::stoul(root[0]);
  // Down the right-most pointers of the interior pages to the last leaf.
  while (static_cast<unsigned char>(bytes[(page - 1) * kPage]) == 0x02) {
    // The right-most child's page number is stored big-endian, 8 bytes into the page header: the
    // bytes 0, 0, 0, 5 lead to page 5.
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data() + (page - 1) * kPage + 8);
    page = std::size_t{b[0]} << 24 | std::size_t{b[1]} << 16 | std::size_t{b[2]} << 8 | b[3];
  }
  // The key's text is in the table's pages too. Searching from the start of the leaf, and
  // requiring the hit to lie before its end, makes sure the index entry is the one changed; a
  // search that finds nothing fails the same check.
  const std::size_t at = bytes.find("k499", (page - 1) * kPage);
  ASSERT_LT(at, page * kPage);
  // k499 becomes k49~. The tilde sorts after every digit, so the entry is still the last one.
  bytes[at + 3] = '~';
  WriteBytes(file, bytes);
}

TEST_F(PrefsStoreSafetyTest, ASaveLeftWithItsJournalGetsTheFullCheck) {
  BreakTheLastIndexEntry(File());
  // Closed cleanly: the quick check passes it, as before.
  EXPECT_EQ(Open()->GetInt("k499", -1), 499);
  EXPECT_TRUE(NamesStartingWith("prefs.sqlite3.").empty());

  std::filesystem::remove(File());
  BreakTheLastIndexEntry(File());
  // The child's own opening still meets a cleanly closed file and gets by with the quick check.
  // The journal it leaves is what makes the next opening look deeper.
  LeaveAsAKillWould(dir_.path(), "a", 1);
  ASSERT_TRUE(std::filesystem::exists(File().string() + "-wal"));
  auto store = Open();
  EXPECT_FALSE(store->HasKey("k499"));  // a fresh store: the damaged one is kept aside
  EXPECT_FALSE(NamesStartingWith("prefs.sqlite3.damaged-").empty());
  EXPECT_TRUE(LogHas("integrity check"));
}

TEST_F(PrefsStoreSafetyTest, TheSavesOwnJournalLeftByAKillIsApplied) {
  Open()->SetInt("level", 1);
  LeaveAsAKillWould(dir_.path(), "level", 7);
  ASSERT_GT(std::filesystem::file_size(File().string() + "-wal"), 0u);
  // The counterpart of the foreign journal: the store has to tell its own from another's, and
  // applying its own is routine, with no notice and nothing set aside.
  auto store = Open();
  EXPECT_EQ(store->GetInt("level", 0), 7);
  EXPECT_TRUE(store->OpeningNotices().empty());
  EXPECT_TRUE(NamesStartingWith("prefs.sqlite3.").empty());
}

// Anything besides the prefs table and its key's index: the file is kept aside as it is, and a
// clean store holds its rows, so the object never runs again.
TEST_F(PrefsStoreSafetyTest, ExtraSchemaObjectsAreRefusedAndTheRowsCopiedIntoACleanStore) {
  // The trigger shows why rows are copied and not the file: were it still there, updating
  // levelArmSpeed would delete that row, as its key matches 'level%'.
  const char* extras[] = {
      "CREATE TRIGGER wipe AFTER UPDATE ON prefs BEGIN DELETE FROM prefs WHERE key LIKE "
      "'level%'; END;",
      "CREATE VIEW shown AS SELECT key FROM prefs;",
      "CREATE TABLE notes(x);",
      "CREATE INDEX byValue ON prefs(value);",
  };
  for (const char* extra : extras) {
    SCOPED_TRACE(extra);
    // Also clears the copies set aside in the round before, so the first name found further down
    // belongs to this round.
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path()))
      std::filesystem::remove(entry.path());
    Exec(File(), std::string(kSchema) +
                     "INSERT INTO prefs VALUES('levelArmSpeed', 'int', 12), ('money', 'float', "
                     "2.5), ('name', 'string', 'kid');" +
                     extra);
    {
      auto store = Open();
      EXPECT_EQ(store->GetInt("levelArmSpeed", 0), 12);
      EXPECT_EQ(store->GetFloat("money", 0), 2.5f);
      EXPECT_EQ(store->GetString("name", ""), "kid");
      store->SetInt("levelArmSpeed", 13);
      store->SetInt("playerLevel", 2);
      // The checks after this block read the file through other connections, so the new values
      // have to be on disk by then.
      store->Flush();
      ASSERT_EQ(store->OpeningNotices().size(), 1u);
      EXPECT_NE(store->OpeningNotices()[0].find("copied into a clean save"), std::string::npos);
    }
    EXPECT_EQ(Column(File(), "SELECT name FROM sqlite_master ORDER BY name"),
              (std::vector<std::string>{"prefs", "sqlite_autoindex_prefs_1"}));
    EXPECT_EQ(Column(File(), "SELECT value FROM prefs WHERE key = 'levelArmSpeed'"),
              std::vector<std::string>{"13"});
    const auto aside = NamesStartingWith("prefs.sqlite3.damaged-");
    ASSERT_FALSE(aside.empty());
    // The first name is the main file. It still says 12 although the clean store now says 13, so
    // later writes did not reach the copy.
    EXPECT_EQ(Column(dir_ / aside[0], "SELECT value FROM prefs WHERE key = 'levelArmSpeed'"),
              std::vector<std::string>{"12"});
    EXPECT_TRUE(LogHas("which a save does not have"));
  }
}

TEST_F(PrefsStoreSafetyTest, FailingSavesArePacedNoticedAndSayWhatIsNotSaved) {
  auto store = Open();
  store->SetInt("level", 1);
  store->Commit();
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
  // Takes the write lock and keeps it. In WAL mode others can still read, but no other connection
  // can commit until this transaction ends.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

  store->SetInt("level", 2);
  store->SetFloat("energyCurrent", 10);
  EXPECT_THROW(store->Commit(), StoreError);
  const StoreNotices::Notice* notice = StoreNotices::Find(StoreNotices::Kind::CannotSave);
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->details[0].rfind("Progress can't be saved: ", 0), 0u) << notice->details[0];
  try {
    // Flush comes straight after a failed Commit and must still try and report, where a paced
    // Commit might stay quiet. The message counts both queued keys and lists them in sorted order.
    store->Flush();
    ADD_FAILURE() << "flushed";
  } catch (const StoreError& error) {
    EXPECT_NE(std::string(error.what()).find("not saved yet: 2 changes since "), std::string::npos)
        << error.what();
    EXPECT_NE(std::string(error.what()).find("(energyCurrent, level)"), std::string::npos);
  }
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // With the lock gone one Flush writes everything that was queued, and success withdraws the
  // notice and empties the summary.
  store->Flush();
  EXPECT_EQ(StoreNotices::Find(StoreNotices::Kind::CannotSave), nullptr);
  EXPECT_TRUE(store->UnsavedSummary().empty());
  EXPECT_EQ(Column(File(), "SELECT value FROM prefs WHERE key = 'level'"),
            std::vector<std::string>{"2"});
}

}  // namespace
}  // namespace kg
