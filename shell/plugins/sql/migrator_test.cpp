/*
 * Runs migrate() on real database files and reads the results back with select_rows(). The rows of
 * `t` serve as a trace: version 2 inserts 1, version 3 inserts 3 or 30 and version 4 inserts 4, so
 * their values and rowid order tell which versions ran and when. The tests cover repeated runs,
 * refusal on mismatched records, and rollback with a later retry.
 */
#include "shell/plugins/sql/migrator.hpp"

#include <gtest/gtest.h>

#include "shell/plugins/sql/connection.hpp"
#include "shell/plugins/sql/statement.hpp"
#include "shell/plugins/sql/test_dir.hpp"

namespace shell::sql {
namespace {

using nlohmann::json;

std::vector<Migration> two() {
  return {{1, "create t", "CREATE TABLE t (a);\nCREATE INDEX t_a ON t (a);", MigrationKind::up},
          {2, "seed t", "INSERT INTO t (a) VALUES (1);", MigrationKind::up}};
}

class Migrator : public ::testing::Test {
 protected:
  void SetUp() override {
    auto opened = open_connection(dir_.path() / "m.db");
    ASSERT_TRUE(opened) << opened.error().text;
    db_ = std::move(*opened);
  }
  // Dereferences the result unchecked, so the query must be one that succeeds.
  json rows(const char* sql) { return *select_rows(db_.get(), sql, json::array()); }
  json versions() { return rows("SELECT version, description, success FROM _migrations ORDER BY version"); }

  TestDir dir_;
  // Declared after dir_, so the connection is closed before dir_ is destroyed.
  Db db_;
};

TEST_F(Migrator, AppliesEveryVersionOnceAndRecordsIt) {
  ASSERT_TRUE(migrate(db_.get(), two()));
  EXPECT_EQ(versions(), json::parse(R"([{"version":1,"description":"create t","success":1},
                                        {"version":2,"description":"seed t","success":1}])"));
  auto detail =
      rows("SELECT length(checksum) AS n, installed_on > 0 AS at, execution_time > 0 AS took FROM _migrations");
  EXPECT_EQ(detail[0], json::parse(R"({"n":32,"at":1,"took":1})"));

  // A second run must find nothing to do: version 1 would fail on the existing table, and version
  // 2 would raise the count to 2.
  ASSERT_TRUE(migrate(db_.get(), two()));
  EXPECT_EQ(rows("SELECT count(*) AS n FROM t"), json::parse(R"([{"n":1}])"));
}

TEST_F(Migrator, AppliesOnlyTheVersionsNotYetRecorded) {
  auto list = two();
  ASSERT_TRUE(migrate(db_.get(), std::span(list).first(1)));
  list.push_back({3, "seed more", "INSERT INTO t (a) VALUES (3);", MigrationKind::up});
  std::swap(list[1], list[2]);  // registration order does not matter, versions do
  ASSERT_TRUE(migrate(db_.get(), list));
  // The list order is now 1, 3, 2, yet the row of version 2 has the lower rowid, so version 2 ran
  // before version 3.
  EXPECT_EQ(rows("SELECT a FROM t ORDER BY rowid"), json::parse(R"([{"a":1},{"a":3}])"));
}

TEST_F(Migrator, IncompatibleRecordsRefuseAndTouchNothing) {
  struct Case {
    std::string name;
    std::vector<Migration> list;
    const char* tamper;
    std::string text;
  };
  auto changed = two();
  changed[1].sql = "INSERT INTO t (a) VALUES (2);";
  auto known_and_new = two();
  // Version 3 is valid and pending, but must not run, because one bad record stops the whole run.
  known_and_new.push_back({3, "seed more", "INSERT INTO t (a) VALUES (3);", MigrationKind::up});
  auto without_two = two();
  without_two.pop_back();
  without_two.push_back({3, "seed more", "INSERT INTO t (a) VALUES (3);", MigrationKind::up});
  const std::vector<Case> cases = {
      {"changed text", changed, nullptr, "migrate: version 2 was applied from a different text than this program's"},
      {"unknown version", without_two, nullptr,
       "migrate: version 2 was applied to the database but is not known to this program"},
      {"recorded failure", known_and_new, "UPDATE _migrations SET success = 0 WHERE version = 2",
       "migrate: version 2 was recorded as failed"},
  };
  for (const auto& c : cases) {
    // Each case starts from its own database with versions 1 and 2 applied, so tampering in one
    // cannot reach the next.
    TestDir dir;
    auto db = open_connection(dir.path() / "x.db");
    ASSERT_TRUE(db);
    ASSERT_TRUE(migrate(db->get(), two()));
    if (c.tamper) {
      ASSERT_EQ(sqlite3_exec(db->get(), c.tamper, nullptr, nullptr, nullptr), SQLITE_OK);
    }
    auto r = migrate(db->get(), c.list);
    ASSERT_FALSE(r) << c.name;
    EXPECT_EQ(r.error().text, c.text) << c.name;
    // A further row here would mean that a migration ran before the records were checked.
    EXPECT_EQ(*select_rows(db->get(), "SELECT a FROM t", json::array()), json::parse(R"([{"a":1}])")) << c.name;
    EXPECT_EQ(*select_rows(db->get(), "SELECT count(*) AS n FROM _migrations", json::array()),
              json::parse(R"([{"n":2}])"))
        << c.name;
  }
}

TEST_F(Migrator, AFailingVersionRollsBackAloneAndIsRetriedLater) {
  auto list = two();
  // The first statement succeeds and the second fails, so 30 is written and must be rolled back;
  // version 4 must not run after it.
  list.push_back(
      {3, "half done", "INSERT INTO t (a) VALUES (30);\nINSERT INTO missing (a) VALUES (1);", MigrationKind::up});
  list.push_back({4, "after", "INSERT INTO t (a) VALUES (4);", MigrationKind::up});
  auto r = migrate(db_.get(), list);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().text, "migrate: version 3 (half done): apply: no such table: missing");
  EXPECT_EQ(rows("SELECT a FROM t ORDER BY rowid"), json::parse(R"([{"a":1}])"));
  EXPECT_EQ(rows("SELECT version FROM _migrations ORDER BY version"), json::parse(R"([{"version":1},{"version":2}])"));

  list[2].sql = "INSERT INTO t (a) VALUES (30);";  // fixed before it was ever recorded
  // Versions 3 and 4 are pending now, so 30 and then 4 follow the existing 1.
  ASSERT_TRUE(migrate(db_.get(), list));
  EXPECT_EQ(rows("SELECT a FROM t ORDER BY rowid"), json::parse(R"([{"a":1},{"a":30},{"a":4}])"));
}

}  // namespace
}  // namespace shell::sql
