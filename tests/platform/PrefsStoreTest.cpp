/*
 * Runs PrefsStore against real files in a scratch directory: typed reads and writes, the moment
 * queued changes reach SQLite, and what becomes of a file that is damaged, foreign, locked or
 * readable by others. Tests write through a store, then reopen it or look through RawDb, a
 * separate connection, so results come from disk and not from the store's memory. Scopes matter,
 * because destroying a store commits its queue and closing the last connection removes the WAL.
 * The fixture passes one log to each store it opens, so line counts cover all openings in a test.
 * The last test does without a file.
 */
#include "platform/store/PrefsStore.h"

#include <sys/stat.h>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <csignal>
#include <limits>

#include "ScratchDir.h"

namespace kg {
namespace {

using test::ReadBytes;
using test::ScratchDir;
using test::WriteBytes;

// A second, independent connection: what a person's `sqlite3` shell would see.
class RawDb {
 public:
  // The create flag lets a test build a file from nothing. A constructor can't use ASSERT, which
  // returns from the function, so a failed open is recorded with ADD_FAILURE.
  explicit RawDb(const std::filesystem::path& path) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
      ADD_FAILURE() << "cannot open " << path;
    }
  }
  // If this is the last connection to a WAL database, closing it checkpoints the journal into the
  // main file and deletes it, unless KeepWalOnClose was called before.
  ~RawDb() { sqlite3_close(db_); }
  void KeepWalOnClose() { sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr); }

  // Returns the result code and asserts nothing, because some callers expect a refusal. Several
  // statements may be given; execution stops at the first that fails.
  int Exec(const std::string& sql) {
    return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
  }

  // Every row of the query, each column as text ("NULL" for null).
  std::vector<std::vector<std::string>> Rows(const std::string& sql) {
    std::vector<std::vector<std::string>> rows;
    sqlite3_stmt* statement = nullptr;
    // After a failed prepare the statement is null. Stepping it does not return a row, so the
    // result is empty and the failure is already recorded.
    EXPECT_EQ(sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db_);
    while (sqlite3_step(statement) == SQLITE_ROW) {
      std::vector<std::string>& row = rows.emplace_back();
      for (int i = 0; i < sqlite3_column_count(statement); ++i) {
        // The blob call has to come before the byte count, because it may convert the value: a
        // number turns into its text, 10.0 into "10.0". Building the string with a length keeps
        // zero bytes inside it.
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, i));
        row.push_back(bytes ? std::string(bytes, sqlite3_column_bytes(statement, i)) : "NULL");
      }
    }
    // A statement left unfinalized would make sqlite3_close refuse to close the connection.
    sqlite3_finalize(statement);
    return rows;
  }

 private:
  sqlite3* db_ = nullptr;
};

class PrefsStoreTest : public ::testing::Test {
 protected:
  // Each call makes another store on the same directory. If an earlier one is still alive, both
  // are connected at once and the new one sees only what has been committed.
  std::unique_ptr<PrefsStore> Open() { return PrefsStore::Open(dir_.path(), &log_); }
  std::filesystem::path File() const { return dir_ / PrefsStore::kFileName; }

  // Files next to the store whose name starts with prefs.sqlite3.damaged-.
  std::vector<std::filesystem::path> DamagedCopies() const {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
      if (entry.path().filename().string().rfind("prefs.sqlite3.damaged-", 0) == 0) {
        found.push_back(entry.path());
      }
    }
    // The prefix also matches the -shm and -wal files that went along. Sorting puts each main file
    // first, then its -shm, then its -wal.
    std::sort(found.begin(), found.end());
    return found;
  }

  ScratchDir dir_;
  std::vector<std::string> log_;
};

TEST_F(PrefsStoreTest, AFreshStoreReadsEveryDefaultAndIsAWalFileOfTheSchema) {
  auto store = Open();
  // One absent key is read as all three types: each read gives back its own default, and HasKey
  // below shows that reading created nothing.
  EXPECT_EQ(store->GetInt("energyCurrent", 7), 7);
  EXPECT_EQ(store->GetFloat("energyCurrent", 2.5f), 2.5f);
  EXPECT_EQ(store->GetString("energyCurrent", "d"), "d");
  EXPECT_FALSE(store->HasKey("energyCurrent"));
  EXPECT_TRUE(store->Snapshot().empty());
  EXPECT_TRUE(log_.empty());

  RawDb raw(File());
  EXPECT_EQ(raw.Rows("PRAGMA journal_mode"), (std::vector<std::vector<std::string>>{{"wal"}}));
  // SQLite keeps the text of the CREATE statement, so this pins the wording of the schema. Even a
  // change of spacing would fail here.
  EXPECT_EQ(raw.Rows("SELECT sql FROM sqlite_master WHERE name = 'prefs'")[0][0],
            "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL "
            "CHECK(type IN ('int','float','string')), value NOT NULL)");
}

TEST_F(PrefsStoreTest, EveryTypeReadsBackBitForBitAfterReopening) {
  const std::vector<std::int32_t> ints = {0, 1, -1, std::numeric_limits<std::int32_t>::min(),
                                          std::numeric_limits<std::int32_t>::max()};
  // Every float widens exactly to the double that SQLite stores, so the way back loses nothing.
  // 16777217 is 2^24 + 1, which a float can't hold: the literal is already 16777216 before it is
  // stored.
  const std::vector<float> floats = {0.f,
                                     -0.f,
                                     0.1f,
                                     16777217.f,
                                     std::numeric_limits<float>::max(),
                                     std::numeric_limits<float>::lowest(),
                                     std::numeric_limits<float>::denorm_min(),
                                     std::numeric_limits<float>::infinity(),
                                     -std::numeric_limits<float>::infinity()};
  // The explicit length 10 keeps the zero byte and the six letters after it. The long string is
  // far larger than one database page.
  const std::vector<std::string> strings = {"",
                                            "0",
                                            "12/25/2024 11:59:59 PM",
                                            "ünïcödé ✓",
                                            std::string("nul\0inside", 10),
                                            std::string(100000, 'x')};
  {
    auto store = Open();
    for (std::size_t i = 0; i < ints.size(); ++i) store->SetInt("i" + std::to_string(i), ints[i]);
    for (std::size_t i = 0; i < floats.size(); ++i) {
      store->SetFloat("f" + std::to_string(i), floats[i]);
    }
    for (std::size_t i = 0; i < strings.size(); ++i) {
      store->SetString("s" + std::to_string(i), strings[i]);
    }
    store->Commit();
    EXPECT_FALSE(store->HasPendingChanges());
  }
  auto store = Open();
  for (std::size_t i = 0; i < ints.size(); ++i) {
    // The default is not among the stored values, so a lost key can't be mistaken for a kept one.
    EXPECT_EQ(store->GetInt("i" + std::to_string(i), 12345), ints[i]) << i;
  }
  for (std::size_t i = 0; i < floats.size(); ++i) {
    // Compared as bits because == treats 0 and -0 as equal, which would hide a lost sign.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(store->GetFloat("f" + std::to_string(i), 99.f)),
              std::bit_cast<std::uint32_t>(floats[i]))
        << i;
  }
  for (std::size_t i = 0; i < strings.size(); ++i) {
    EXPECT_EQ(store->GetString("s" + std::to_string(i), "default"), strings[i]) << i;
  }
  // 5 ints, 9 floats and 6 strings make 20 keys; the prefixes i, f and s keep them apart.
  EXPECT_EQ(store->Size(), ints.size() + floats.size() + strings.size());
}

TEST_F(PrefsStoreTest, AKeyRemembersItsTypeAndAWriteOfAnotherTypeReplacesIt) {
  auto store = Open();
  store->SetInt("playerLevel", 5);
  EXPECT_EQ(store->GetInt("playerLevel", 1), 5);
  // Nothing is converted between types: the stored 5 is not read as 5.0, the caller gets its
  // default as if the key were absent. Only HasKey ignores the type.
  EXPECT_EQ(store->GetFloat("playerLevel", 1.5f), 1.5f);
  EXPECT_EQ(store->GetString("playerLevel", "none"), "none");
  EXPECT_TRUE(store->HasKey("playerLevel"));

  store->SetString("playerLevel", "six");
  EXPECT_EQ(store->GetInt("playerLevel", 1), 1);
  EXPECT_EQ(store->GetString("playerLevel", ""), "six");
  store->Commit();

  RawDb raw(File());
  // The store has to change the type column and the value's storage together. A single row shows
  // that the int was replaced and not kept beside the string.
  EXPECT_EQ(raw.Rows("SELECT type, typeof(value), value FROM prefs WHERE key = 'playerLevel'"),
            (std::vector<std::vector<std::string>>{{"string", "text", "six"}}));
}

TEST_F(PrefsStoreTest, KeysAreCaseSensitive) {
  auto store = Open();
  store->SetInt("Key", 1);
  store->SetInt("key", 2);
  EXPECT_EQ(store->GetInt("Key", 0), 1);
  EXPECT_EQ(store->GetInt("key", 0), 2);
  EXPECT_FALSE(store->HasKey("KEY"));
  store->Commit();
  // The first store is still open here, so this second one counts what was committed to the file.
  EXPECT_EQ(Open()->Size(), 2u);
}

TEST_F(PrefsStoreTest, DeletesAreCommittedLikeWrites) {
  {
    auto store = Open();
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    store->SetInt("c", 3);
    store->Commit();
    // b is already in the file, so the delete has to remove a row and not merely drop a queued
    // write. Deleting a key that never existed must do no harm.
    store->DeleteKey("b");
    store->DeleteKey("never-there");
    EXPECT_FALSE(store->HasKey("b"));
    store->Commit();
  }
  {
    auto store = Open();
    EXPECT_TRUE(store->HasKey("a"));
    EXPECT_FALSE(store->HasKey("b"));
    // Emptied and refilled within one frame: only the refill survives.
    store->DeleteAll();
    EXPECT_EQ(store->Size(), 0u);
    store->SetString("fresh", "yes");
    store->Commit();
  }
  auto store = Open();
  // The file held a and c before. Had the commit written the new key without clearing first, there
  // would be three entries.
  ASSERT_EQ(store->Snapshot().size(), 1u);
  EXPECT_EQ(store->GetString("fresh", ""), "yes");
}

TEST_F(PrefsStoreTest, WritesAreSeenAtOnceButReachTheFileOnlyAtCommit) {
  auto store = Open();
  store->SetFloat("energyCurrent", 10.f);
  EXPECT_EQ(store->GetFloat("energyCurrent", 0.f), 10.f);
  EXPECT_TRUE(store->HasPendingChanges());

  RawDb raw(File());
  // The store already answers 10 while another connection sees an empty table: until Commit the
  // change lives in the store alone.
  EXPECT_TRUE(raw.Rows("SELECT * FROM prefs").empty());
  store->Commit();
  EXPECT_EQ(raw.Rows("SELECT key, type, typeof(value), value FROM prefs"),
            (std::vector<std::vector<std::string>>{{"energyCurrent", "float", "real", "10.0"}}));
}

TEST_F(PrefsStoreTest, RewritingAnUnchangedValueQueuesNothing) {
  auto store = Open();
  store->SetInt("musicStatus", 1);
  store->SetFloat("zero", 0.f);
  store->SetString("name", "x");
  store->Commit();
  // The same three values again, after a commit has emptied the queue. Settings rewritten in every
  // frame therefore cost no disk writes.
  store->SetInt("musicStatus", 1);
  store->SetFloat("zero", 0.f);
  store->SetString("name", "x");
  EXPECT_FALSE(store->HasPendingChanges());
  // Negative zero is another value in the file, so it is a change.
  store->SetFloat("zero", -0.f);
  EXPECT_TRUE(store->HasPendingChanges());
}

TEST_F(PrefsStoreTest, NaNIsRefusedAndTheKeyKeepsItsValue) {
  auto store = Open();
  store->SetFloat("energyCurrent", 3.f);
  // SQLite stores NaN as NULL, which the NOT NULL value column rejects, so a queued NaN would make
  // the commit fail. It is turned away at the setter instead, leaving 3 in place.
  store->SetFloat("energyCurrent", std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(store->GetFloat("energyCurrent", 0.f), 3.f);
  // For a key that does not exist yet, the refusal must not create it either.
  store->SetFloat("other", std::numeric_limits<float>::quiet_NaN());
  EXPECT_FALSE(store->HasKey("other"));
  store->Commit();
  EXPECT_EQ(Open()->GetFloat("energyCurrent", 0.f), 3.f);
}

TEST_F(PrefsStoreTest, DestroyingTheStoreCommitsWhatIsQueued) {
  // There is no Commit: the temporary store is destroyed at the end of the statement, and the next
  // line reads the value through a new one.
  Open()->SetInt("tutorialStep", 4);
  EXPECT_EQ(Open()->GetInt("tutorialStep", 0), 4);
}

TEST_F(PrefsStoreTest, AbandonedWritesAreLostAndCommittedOnesKept) {
  {
    auto store = Open();
    store->SetInt("playerLevel", 2);
    store->Commit();
    store->SetInt("playerLevel", 3);
    store->SetInt("lastClientID", 1);
    // Without this the destructor would commit both queued writes, and the reopened store would
    // read 3 and not 2.
    store->Abandon();
  }
  auto store = Open();
  EXPECT_EQ(store->GetInt("playerLevel", 0), 2);
  EXPECT_FALSE(store->HasKey("lastClientID"));
}

// A real crash: the child process is killed between frames, with a write queued and the
// connection open, WAL not checkpointed. "fast" forks here, so the child uses this test's
// directory.
TEST_F(PrefsStoreTest, AKilledProcessLosesOnlyUncommittedWritesAndLeavesASoundFile) {
  // The style is a global flag, saved here and put back below for the tests that follow. The
  // "threadsafe" style would run the test again in a new process, with another scratch directory.
  const std::string style = GTEST_FLAG_GET(death_test_style);
  GTEST_FLAG_SET(death_test_style, "fast");
  const auto session = [this] {
    auto store = Open();
    for (int frame = 1; frame <= 50; ++frame) {
      store->SetInt("frame", frame);
      store->SetString("text" + std::to_string(frame % 5),
                       std::string(1000, static_cast<char>('a' + frame % 26)));
      store->Commit();
    }
    // Queued after the last commit, so neither this 51 nor the key "queued" may be found
    // afterwards.
    store->SetInt("frame", 51);
    store->SetInt("queued", 1);
    // SIGKILL can't be caught, so no destructor runs and the queue never gets its commit.
    std::raise(SIGKILL);
  };
  // Runs the session in a forked child and checks the signal that ended it. The empty pattern
  // accepts any output.
  EXPECT_EXIT(session(), ::testing::KilledBySignal(SIGKILL), "");
  GTEST_FLAG_SET(death_test_style, style);
  ASSERT_TRUE(std::filesystem::exists(dir_ / "prefs.sqlite3-wal"))
      << "the WAL was never left behind";

  {
    // The first connection after the kill, so this is where SQLite recovers the WAL. The block
    // closes it before the store opens.
    RawDb raw(File());
    EXPECT_EQ(raw.Rows("PRAGMA integrity_check"), (std::vector<std::vector<std::string>>{{"ok"}}));
  }
  auto store = Open();
  EXPECT_TRUE(log_.empty());
  EXPECT_EQ(store->GetInt("frame", 0), 50);
  EXPECT_FALSE(store->HasKey("queued"));
  // Frame 50 was the last to write text0, as 50 % 5 = 0, and its letter is 'a' + 50 % 26 = 'a' +
  // 24, a 'y'.
  EXPECT_EQ(store->GetString("text0", ""), std::string(1000, 'a' + 50 % 26));
}

TEST_F(PrefsStoreTest, TheFileIsPlainSqliteThatAnyClientReads) {
  auto store = Open();
  store->SetInt("lastUnlockedClient", 3);
  store->SetFloat("playerExp", 0.5f);
  store->SetString("dateTimeExit", "2024-01-02 03:04:05");
  store->Commit();

  // Read while the game still has it open, as a person inspecting a save would.
  RawDb raw(File());
  // The type column holds the store's name for the type, typeof what SQLite really stored. Both
  // must agree, as the store skips rows where they don't.
  EXPECT_EQ(raw.Rows("SELECT key, type, typeof(value), value FROM prefs ORDER BY key"),
            (std::vector<std::vector<std::string>>{
                {"dateTimeExit", "string", "text", "2024-01-02 03:04:05"},
                {"lastUnlockedClient", "int", "integer", "3"},
                {"playerExp", "float", "real", "0.5"}}));
  // The schema's check guards the file against other writers too.
  EXPECT_NE(raw.Exec("INSERT INTO prefs VALUES('x', 'double', 1)"), SQLITE_OK);
  // NULL gets past the check on the type, so it takes the column's NOT NULL to refuse it.
  EXPECT_NE(raw.Exec("INSERT INTO prefs VALUES('x', 'int', NULL)"), SQLITE_OK);
}

TEST_F(PrefsStoreTest, KeysAndValuesWithSqlMetacharactersAreStoredVerbatim) {
  // Includes a key with a zero byte, three bytes long, and the empty key, which counts as a key
  // like any other.
  const std::vector<std::string> keys = {"'); DROP TABLE prefs; --",
                                         "\"quoted\"",
                                         "it's",
                                         "%_*?",
                                         "with space",
                                         "back\\slash",
                                         "ключ",
                                         std::string("a\0b", 3),
                                         ""};
  {
    auto store = Open();
    // Each value is made from its own key, so two keys that got mixed up would show in the values.
    for (const std::string& key : keys) store->SetString(key, key + "' OR '1'='1");
    store->Commit();
  }
  auto store = Open();
  // A key cut off at its zero byte or merged with another would change this count.
  ASSERT_EQ(store->Size(), keys.size());
  for (const std::string& key : keys)
    EXPECT_EQ(store->GetString(key, "absent"), key + "' OR '1'='1");

  RawDb raw(File());
  // The doubled quote is SQL's way of writing one quote, so this looks up the key it's.
  EXPECT_EQ(raw.Rows("SELECT value FROM prefs WHERE key = 'it''s'"),
            (std::vector<std::vector<std::string>>{{"it's' OR '1'='1"}}));
}

TEST_F(PrefsStoreTest, SnapshotListsEveryKeySortedWithItsType) {
  auto store = Open();
  store->SetString("b", "text");
  store->SetInt("c", 3);
  store->SetFloat("a", 1.5f);
  // Taken before any commit, so a snapshot includes queued writes. They were set in the order b,
  // c, a and come back as a, b, c.
  const std::vector<PrefEntry> snapshot = store->Snapshot();
  ASSERT_EQ(snapshot.size(), 3u);
  EXPECT_EQ(snapshot[0].key, "a");
  EXPECT_EQ(TypeOf(snapshot[0].value), PrefType::Float);
  EXPECT_EQ(std::get<float>(snapshot[0].value), 1.5f);
  EXPECT_EQ(snapshot[1].key, "b");
  EXPECT_STREQ(PrefTypeName(TypeOf(snapshot[1].value)), "string");
  EXPECT_EQ(snapshot[2].key, "c");
  EXPECT_EQ(std::get<std::int32_t>(snapshot[2].value), 3);
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores. The maker is a plain function pointer, hence lambdas without captures.
struct DamagedCase {
  const char* name;
  void (*make)(const std::filesystem::path& file);
};

// GoogleTest finds this by its name and argument type; without it a failing case would be printed
// as raw bytes.
void PrintTo(const DamagedCase& c, std::ostream* out) {
  *out << c.name;
}

// The connection closes on return, so the makers below can read or cut the file at once.
void ExecOnFile(const std::filesystem::path& file, const char* sql) {
  RawDb raw(file);
  ASSERT_EQ(raw.Exec(sql), SQLITE_OK) << sql;
}

const DamagedCase kDamagedCases[] = {
    {"GarbageBytes",
     [](const std::filesystem::path& file) {
       std::string bytes;
       // A fixed formula and not random data, so a failure can be repeated: the bytes begin 0,
       // 138, 25. The leading zero already rules out an SQLite header.
       for (int i = 0; i < 4096; ++i) bytes.push_back(static_cast<char>((i * 7919) % 251));
       WriteBytes(file, bytes);
     }},
    {"TextFile", [](const std::filesystem::path& file) { WriteBytes(file, "energyCurrent=5\n"); }},
    {"HeaderOnly",
     [](const std::filesystem::path& file) {
       // A 9000-byte blob does not fit one page, so the file has several. Cutting it to 100 bytes
       // leaves a valid database header that describes pages which are gone.
       ExecOnFile(file, "CREATE TABLE t(x); INSERT INTO t VALUES(randomblob(9000));");
       WriteBytes(file, ReadBytes(file).substr(0, 100));
     }},
    {"CorruptPages",
     [](const std::filesystem::path& file) {
       ExecOnFile(file,
                  "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value NOT NULL);"
                  "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                  "INSERT INTO prefs SELECT 'k' || i, 'string', randomblob(100) FROM n;");
       std::string bytes = ReadBytes(file);
       // Starts 8 bytes into the second page, at 4104, then 8200 and so on, overwriting 40 bytes
       // each time. The first page, with the header and the schema, stays readable, so the damage
       // shows only when the pages behind it are read.
       for (std::size_t i = 4096 + 8; i < bytes.size(); i += 4096) bytes.replace(i, 40, 40, '\xff');
       WriteBytes(file, bytes);
     }},
    {"OtherTable",
     [](const std::filesystem::path& file) { ExecOnFile(file, "CREATE TABLE scores(x);"); }},
    {"WrongColumns",
     [](const std::filesystem::path& file) {
       // The table has the right name and a valid row but lacks the type column.
       ExecOnFile(file,
                  "CREATE TABLE prefs(key TEXT PRIMARY KEY, value); "
                  "INSERT INTO prefs VALUES('a', 1);");
     }},
    {"PrefsIsAView",
     [](const std::filesystem::path& file) {
       // The view offers the three expected column names, so checking names alone would accept it;
       // the kind of object has to be checked too.
       ExecOnFile(file, "CREATE TABLE t(key, type, value); CREATE VIEW prefs AS SELECT * FROM t;");
     }},
};

class PrefsStoreDamagedTest : public PrefsStoreTest,
                              public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(PrefsStoreDamagedTest, IsMovedAsideIntactAndPlayStartsFresh) {
  GetParam().make(File());
  // Read before the store opens, because afterwards this path holds the fresh file.
  const std::string bytes = ReadBytes(File());
  {
    auto store = Open();
    EXPECT_TRUE(store->Snapshot().empty());
    store->SetInt("playerLevel", 2);
    store->Commit();
  }
  const auto copies = DamagedCopies();
  // These files are made without a WAL, so exactly one file is set aside and nothing goes along
  // with it.
  ASSERT_EQ(copies.size(), 1u);
  // Not EXPECT_EQ: a mismatch would print kilobytes of binary.
  EXPECT_TRUE(ReadBytes(copies[0]) == bytes) << "the damaged copy differs from the file";
  // A single line has to name both the save's path and the copy's, so that the player can find the
  // old file.
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_NE(log_[0].find(File().string()), std::string::npos) << log_[0];
  EXPECT_NE(log_[0].find(copies[0].string()), std::string::npos) << log_[0];

  // The replacement must be sound in its own right: the second opening reads the value and adds no
  // log line.
  EXPECT_EQ(Open()->GetInt("playerLevel", 0), 2);
  EXPECT_EQ(log_.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Files, PrefsStoreDamagedTest, ::testing::ValuesIn(kDamagedCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(PrefsStoreTest, ADamagedFileTakesItsWalAndShmAlongAndNoCopyIsEverOverwritten) {
  for (int round = 0; round < 2; ++round) {
    // In the second round this overwrites the fresh store that the first round's opening left
    // under the same name.
    WriteBytes(File(), "not a database " + std::to_string(round));
    WriteBytes(dir_ / "prefs.sqlite3-wal", "wal " + std::to_string(round));
    WriteBytes(dir_ / "prefs.sqlite3-shm", "shm " + std::to_string(round));
    Open();
  }
  // Both rounds happen within a second or two: the second copy gets a name of its own.
  std::vector<std::string> names;
  for (const auto& copy : DamagedCopies()) names.push_back(ReadBytes(copy));
  std::sort(names.begin(), names.end());
  // These are file contents and not names: two rounds of three files each. All six texts differ,
  // so an overwritten copy would be missing from the list.
  EXPECT_EQ(names, (std::vector<std::string>{"not a database 0", "not a database 1", "shm 0",
                                             "shm 1", "wal 0", "wal 1"}));
  // Each WAL sits beside the main file of its own round, under the same name plus -wal.
  for (const auto& copy : DamagedCopies()) {
    const std::string name = copy.string();
    if (!name.ends_with("-wal")) continue;
    // Cutting the four characters of "-wal" gives the main file's name. The last character of each
    // text is its round number, so equal ends mean the two belong together.
    EXPECT_EQ(ReadBytes(name.substr(0, name.size() - 4)).back(), ReadBytes(copy).back()) << name;
  }
  // One line per opening, not per file moved.
  EXPECT_EQ(log_.size(), 2u);
}

TEST_F(PrefsStoreTest, AForeignDatabaseInWalModeIsMovedAsideWithItsWalAndStillOpens) {
  {
    // Left as a crash leaves it: rows only in the WAL, not checkpointed into the main file.
    RawDb other(File());
    ASSERT_EQ(other.Exec("PRAGMA journal_mode=WAL; CREATE TABLE scores(x); "
                         "INSERT INTO scores VALUES(42);"),
              SQLITE_OK);
    // Has to be set before the block ends; otherwise closing would move the row into the main file
    // and delete the WAL this test is about.
    other.KeepWalOnClose();
  }
  ASSERT_TRUE(std::filesystem::exists(dir_ / "prefs.sqlite3-wal"));
  // Both files are read before the store opens, to be compared with the copies after the move.
  const std::string main = ReadBytes(File());
  const std::string wal = ReadBytes(dir_ / "prefs.sqlite3-wal");
  Open()->SetInt("fresh", 1);

  const auto copies = DamagedCopies();
  ASSERT_GE(copies.size(), 2u);
  EXPECT_TRUE(ReadBytes(copies[0]) == main);
  EXPECT_EQ(copies[1].string(), copies[0].string() + "-shm");
  // Sorted, the copies are the main file, then -shm, then -wal, so the journal is the last one.
  ASSERT_EQ(copies.back().string(), copies[0].string() + "-wal");
  EXPECT_TRUE(ReadBytes(copies.back()) == wal);
  // SQLite looks for a journal under the main file's own name plus -wal. The 42 exists only in the
  // journal, so it is found only if both were renamed alike.
  RawDb damaged(copies[0]);
  EXPECT_EQ(damaged.Rows("SELECT x FROM scores"), (std::vector<std::vector<std::string>>{{"42"}}));
}

TEST_F(PrefsStoreTest, AHandEditedRowOfTheWrongStorageIsIgnoredWithALogLine) {
  Open()->SetInt("good", 1);
  // The schema checks the type's name but not that the value fits it, so both rows go in: a text
  // marked as int, and 4294967296, which is 2^32 and too large for 32 bits.
  ExecOnFile(File(), "INSERT INTO prefs VALUES('bad', 'int', 'abc'), ('big', 'int', 4294967296);");
  auto store = Open();
  EXPECT_EQ(store->GetInt("good", 0), 1);
  EXPECT_EQ(store->GetInt("bad", 7), 7);
  EXPECT_FALSE(store->HasKey("big"));
  // One line for each skipped row; the good row stays and the file is not moved aside.
  EXPECT_EQ(log_.size(), 2u);
  EXPECT_TRUE(DamagedCopies().empty());
}

// Another tool may write a row its own way: the row is skipped and the rest of the save kept,
// never the whole file moved aside.
TEST_F(PrefsStoreTest, ARowOfATypeOutsideTheSchemaIsSkippedAndTheSaveKept) {
  Open()->SetInt("good", 1);
  {
    RawDb db(File());
    // Turns off the check for this connection only, so that the type 'blob' can be inserted at
    // all.
    db.Exec("PRAGMA ignore_check_constraints=ON");
    ASSERT_EQ(db.Exec("INSERT INTO prefs VALUES('odd', 'blob', x'00'), ('far', 'float', 1e39), "
                      "('low', 'float', -1e300)"),
              SQLITE_OK);
  }
  auto store = Open();
  EXPECT_TRUE(DamagedCopies().empty());
  EXPECT_EQ(store->GetInt("good", 0), 1);
  EXPECT_FALSE(store->HasKey("odd"));
  // Beyond a float: an infinity of its sign, which the game's range check then replaces.
  EXPECT_EQ(store->GetFloat("far", 0), std::numeric_limits<float>::infinity());
  EXPECT_EQ(store->GetFloat("low", 0), -std::numeric_limits<float>::infinity());
  // One line each for odd, far and low: a value brought down to infinity is reported like a
  // skipped row, although its key is kept.
  ASSERT_EQ(log_.size(), 3u);
  EXPECT_TRUE(std::any_of(log_.begin(), log_.end(), [](const std::string& line) {
    return line.find("\"far\" holds 1e+39, beyond a float") != std::string::npos;
  }));
}

TEST_F(PrefsStoreTest, TheSaveIsTheOwnersAloneWhateverTheUmask) {
  using std::filesystem::perms;
  // This umask would leave new files readable by everyone, so the expected modes appear only if
  // the store sets them itself. It applies to the whole process and is therefore restored below.
  const mode_t old = ::umask(022);
  // Neither directory exists yet, so opening has to create both levels.
  const std::filesystem::path nested = dir_ / "new" / "data";
  {
    auto store = PrefsStore::Open(nested, nullptr);
    store->SetInt("a", 1);
    store->Commit();
    EXPECT_EQ(std::filesystem::status(nested).permissions(), perms::owner_all);
    // Checked while the store is open, since a clean close removes the -wal and -shm files.
    for (const char* name : {"prefs.sqlite3", "prefs.sqlite3-wal", "prefs.sqlite3-shm"}) {
      EXPECT_EQ(std::filesystem::status(nested / name).permissions(),
                perms::owner_read | perms::owner_write)
          << name;
    }
  }
  // A save an older version left readable by others is closed up when opened.
  std::filesystem::permissions(nested / "prefs.sqlite3", perms::others_read,
                               std::filesystem::perm_options::add);
  Open();
  PrefsStore::Open(nested, nullptr);
  ::umask(old);
  EXPECT_EQ(std::filesystem::status(nested / "prefs.sqlite3").permissions() & perms::others_read,
            perms::none);
}

TEST_F(PrefsStoreTest, ADataDirectoryThatCannotBeCreatedIsAnErrorNamingIt) {
  WriteBytes(dir_ / "plain-file", "x");
  // The parent is a regular file, so creating the directory fails for any user, root included;
  // taking away permissions would not stop root.
  const std::filesystem::path bad = dir_ / "plain-file" / "data";
  try {
    PrefsStore::Open(bad, &log_);
    FAIL() << "no error";
  } catch (const StoreError& error) {
    EXPECT_NE(std::string(error.what()).find(bad.string()), std::string::npos) << error.what();
  }
}

TEST_F(PrefsStoreTest, AStoreFileThatCannotBeOpenedIsAnErrorAndIsLeftAlone) {
  // A directory stands where the save belongs. That is an error to report and not damage to
  // repair, so it is neither moved nor replaced.
  std::filesystem::create_directory(File());
  EXPECT_THROW(Open(), StoreError);
  EXPECT_TRUE(std::filesystem::is_directory(File()));
  EXPECT_TRUE(DamagedCopies().empty());
}

TEST_F(PrefsStoreTest, ASaveLockedByAnotherProcessIsLeftAlone) {
  // A rollback-journal file held under an exclusive lock: switching it to WAL must wait.
  RawDb other(File());
  ASSERT_EQ(other.Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL "
                       "CHECK(type IN ('int','float','string')), value NOT NULL);"
                       "INSERT INTO prefs VALUES('playerLevel', 'int', 9);"
                       "BEGIN EXCLUSIVE; INSERT INTO prefs VALUES('x', 'int', 1);"),
            SQLITE_OK);
  try {
    Open();
    FAIL() << "no error";
  } catch (const StoreError& error) {
    EXPECT_NE(std::string(error.what()).find("another copy of the game"), std::string::npos)
        << error.what();
  }
  // A lock must not be taken for damage, or a second copy of the game would move the first one's
  // save away.
  EXPECT_TRUE(DamagedCopies().empty());
  ASSERT_EQ(other.Exec("ROLLBACK"), SQLITE_OK);
  // The rollback drops x and frees the lock, and the same file then opens with its old value.
  EXPECT_EQ(Open()->GetInt("playerLevel", 0), 9);
}

TEST_F(PrefsStoreTest, ACommitRefusedByALockKeepsTheChangesForTheNextTry) {
  auto store = Open();
  store->SetInt("playerLevel", 1);
  store->Commit();

  RawDb other(File());
  // Holds the write lock, so the store's commit fails while reads go on working.
  ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);
  store->SetInt("playerLevel", 2);
  EXPECT_THROW(store->Commit(), StoreError);
  EXPECT_TRUE(store->HasPendingChanges());
  EXPECT_EQ(store->GetInt("playerLevel", 0), 2);
  ASSERT_EQ(other.Exec("COMMIT"), SQLITE_OK);

  // While saving fails the tries are paced: the commits between write nothing (and throw
  // nothing), the next try writes everything.
  for (int i = 1; i < PrefsStore::kRetryEvery; ++i) EXPECT_NO_THROW(store->Commit());
  EXPECT_TRUE(store->SaveFailing());
  EXPECT_TRUE(store->HasPendingChanges());
  // The file still has the old 1, so the quiet commits really wrote nothing.
  EXPECT_EQ(other.Rows("SELECT value FROM prefs WHERE key = 'playerLevel'"),
            (std::vector<std::vector<std::string>>{{"1"}}));
  store->Commit();
  EXPECT_FALSE(store->SaveFailing());
  EXPECT_FALSE(store->HasPendingChanges());
  EXPECT_EQ(other.Rows("SELECT value FROM prefs WHERE key = 'playerLevel'"),
            (std::vector<std::vector<std::string>>{{"2"}}));
}

TEST_F(PrefsStoreTest, FlushCheckpointsTheWalIntoTheMainFile) {
  auto store = Open();
  store->SetString("dateTimeExit", "now");
  // A Commit would leave the row in the WAL; Flush also moves it into the main file while the
  // store stays open.
  store->Flush();
  // A copy of the main file alone, without its WAL, already holds the row.
  std::filesystem::copy_file(File(), dir_ / "copy.sqlite3");
  RawDb copy(dir_ / "copy.sqlite3");
  EXPECT_EQ(copy.Rows("SELECT value FROM prefs"), (std::vector<std::vector<std::string>>{{"now"}}));
}

TEST(PrefsStoreInMemoryTest, BehavesAlikeWithoutAFile) {
  auto store = PrefsStore::OpenInMemory();
  EXPECT_TRUE(store->InMemory());
  store->SetInt("a", 1);
  store->SetString("a", "one");
  // The same rule as with a file: the string replaced the int, so reading an int gives the
  // default.
  EXPECT_EQ(store->GetInt("a", 0), 0);
  EXPECT_EQ(store->GetString("a", ""), "one");
  store->Commit();
  EXPECT_FALSE(store->HasPendingChanges());
  // With no file to checkpoint, Flush must still succeed and keep the entry.
  store->Flush();
  EXPECT_EQ(store->Snapshot().size(), 1u);
}

}  // namespace
}  // namespace kg
