// SQLite on the recycling allocator: it is in place before any database opens, and what SQLite
// grows and copies through it (texts built step by step, blobs past the largest pooled size)
// comes back whole.
#include "platform/store/SqliteMemory.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <string>

namespace {

TEST(SqliteMemory, ServesSqliteAndKeepsWhatGrowsThroughIt) {
  EXPECT_TRUE(kg::SqliteMemory::Installed());
  EXPECT_TRUE(kg::SqliteMemory::Install());  // a second call changes nothing

  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(":memory:", &raw), SQLITE_OK);
  std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(raw, &sqlite3_close);
  // group_concat grows its text by reallocation, through every pooled size and past them.
  for (const int rows : {3, 700, 20000}) {
    SCOPED_TRACE(rows);
    const std::string sql =
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " +
        std::to_string(rows - 1) + ") SELECT group_concat(printf('%06d', i), '') FROM n";
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db.get(), sql.c_str(), -1, &statement, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    const std::string text(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)),
                           static_cast<size_t>(sqlite3_column_bytes(statement, 0)));
    sqlite3_finalize(statement);
    std::string want;
    for (int i = 0; i < rows; ++i) {
      const std::string digits = std::to_string(i);
      want += std::string(6 - digits.size(), '0') + digits;
    }
    // Compared whole but reported short: the texts run to 120 kB.
    EXPECT_EQ(text.size(), want.size());
    EXPECT_TRUE(text == want) << "the text came back changed";
  }
}

}  // namespace
