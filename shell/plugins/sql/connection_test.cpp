/*
 * Checks open_connection against real files: the settings read back from SQLite, one writer
 * waiting for another, the bound-value limit, the refusal to create a second file and the error
 * for a missing folder. Small helpers run a statement for its first value or only prepare it for
 * its result code.
 */
#include "shell/plugins/sql/connection.hpp"

#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "shell/plugins/sql/test_dir.hpp"

namespace shell::sql {
namespace {

// Gives the first column of the first row as text, or an empty string when there is no row. The
// value must not be NULL, since a null pointer cannot be made into a string.
std::string pragma(sqlite3* db, const char* sql) {
  sqlite3_stmt* s = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(db, sql, -1, &s, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  std::string out;
  if (sqlite3_step(s) == SQLITE_ROW) out = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
  sqlite3_finalize(s);
  return out;
}

int prepare_rc(sqlite3* db, const std::string& sql) {
  sqlite3_stmt* s = nullptr;
  const int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr);
  sqlite3_finalize(s);
  return rc;
}

// `n` must be at least 1, as the first mark is part of the literal: 3 gives `SELECT 1 WHERE 1 IN
// (?,?,?)`.
std::string placeholders(int n) {
  std::string sql = "SELECT 1 WHERE 1 IN (?";
  for (int i = 1; i < n; ++i) sql += ",?";
  return sql + ")";
}

TEST(OpenConnection, CreatesTheFileWithTheSharedSettings) {
  TestDir dir;
  auto db = open_connection(dir.path() / "a.db");
  ASSERT_TRUE(db) << db.error().text;
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "a.db"));
  EXPECT_EQ(pragma(db->get(), "PRAGMA journal_mode"), "wal");
  EXPECT_EQ(pragma(db->get(), "PRAGMA foreign_keys"), "1");
  EXPECT_EQ(pragma(db->get(), "PRAGMA busy_timeout"), std::to_string(kBusyTimeoutMs));
}

TEST(OpenConnection, AWriterWaitsForAnotherConnectionsWriteInsteadOfFailing) {
  TestDir dir;
  auto a = open_connection(dir.path() / "a.db");
  auto b = open_connection(dir.path() / "a.db");
  ASSERT_TRUE(a && b);
  // BEGIN IMMEDIATE takes the write lock at once and keeps it until the thread commits about 200
  // ms later, well inside the 5000 ms busy time-out of `b`.
  ASSERT_EQ(sqlite3_exec(a->get(), "CREATE TABLE t (v); BEGIN IMMEDIATE; INSERT INTO t VALUES (1)", nullptr, nullptr,
                         nullptr),
            SQLITE_OK);
  std::thread commit([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    sqlite3_exec(a->get(), "COMMIT", nullptr, nullptr, nullptr);
  });
  EXPECT_EQ(sqlite3_exec(b->get(), "INSERT INTO t VALUES (2)", nullptr, nullptr, nullptr), SQLITE_OK)
      << sqlite3_errmsg(b->get());
  commit.join();
  EXPECT_EQ(pragma(b->get(), "SELECT count(*) FROM t"), "2");
}

TEST(OpenConnection, AllowsAtMost32766BoundValues) {
  TestDir dir;
  auto db = open_connection(dir.path() / "a.db");
  ASSERT_TRUE(db);
  EXPECT_EQ(prepare_rc(db->get(), placeholders(32766)), SQLITE_OK);
  EXPECT_EQ(prepare_rc(db->get(), placeholders(32767)), SQLITE_ERROR);
}

TEST(OpenConnection, RefusesToAttachOrWriteAnotherFile) {
  TestDir dir;
  auto db = open_connection(dir.path() / "a.db");
  ASSERT_TRUE(db);
  const std::string other = (dir.path() / "other.db").string();
  // Both statements need a second database on the connection, which the attach limit of 0 forbids.
  for (const std::string& sql : {"ATTACH DATABASE '" + other + "' AS other", "VACUUM INTO '" + other + "'"}) {
    EXPECT_NE(sqlite3_exec(db->get(), sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
  }
  EXPECT_FALSE(std::filesystem::exists(other));
}

TEST(OpenConnection, ReportsAFolderThatCannotHoldTheFile) {
  TestDir dir;
  // SQLite creates a missing file but not a missing folder.
  auto db = open_connection(dir.path() / "missing" / "a.db");
  ASSERT_FALSE(db);
  EXPECT_EQ(db.error().text, "open database: unable to open database file");
}

}  // namespace
}  // namespace shell::sql
