/*
 * Checks statements directly against a real SQLite file, below the plugin and its commands. Each
 * test gets a fresh folder, a connection and an empty table `t`, then feeds text and values to
 * `execute` and reads the effect back with `select_rows`. Covered are the mapping of values in
 * both directions, the shape of rows, the two numbers `execute` answers and the exact error texts,
 * some of which are SQLite's own.
 */
#include "shell/plugins/sql/statement.hpp"

#include <gtest/gtest.h>

#include "shell/plugins/sql/connection.hpp"
#include "shell/plugins/sql/test_dir.hpp"

namespace shell::sql {
namespace {

using nlohmann::json;

class Statement : public ::testing::Test {
 protected:
  void SetUp() override {
    auto opened = open_connection(dir_.path() / "s.db");
    ASSERT_TRUE(opened) << opened.error().text;
    db_ = std::move(*opened);
    // Column `v` has no declared type, so SQLite keeps each value in the kind it was bound with; a
    // TEXT column would turn 42 into '42'.
    ASSERT_TRUE(execute(db(), "CREATE TABLE t (id INTEGER PRIMARY KEY, v)", json::array()));
  }
  sqlite3* db() { return db_.get(); }

  // Members are destroyed in reverse order, so `db_` goes before the folder that holds its file;
  // keep `dir_` first.
  TestDir dir_;
  Db db_;
};

TEST_F(Statement, ValuesRoundTripByKind) {
  // 9007199254740993 is 2^53 + 1, which a double cannot hold, so it comes back equal only if
  // integers stay integers all the way. The empty text must not become NULL.
  const std::vector<json> cases = {nullptr, 42, -7, 2.5, "text with 'quotes'; DROP TABLE t", "", 9007199254740993LL};
  for (const auto& v : cases) {
    ASSERT_TRUE(execute(db(), "DELETE FROM t", json::array()));
    ASSERT_TRUE(execute(db(), "INSERT INTO t (v) VALUES (?)", json::array({v})));
    auto rows = select_rows(db(), "SELECT v FROM t", json::array());
    ASSERT_TRUE(rows) << rows.error().text;
    EXPECT_EQ(*rows, json::array({{{"v", v}}})) << v.dump();
  }
}

TEST_F(Statement, BooleansAreStoredAsOneAndZero) {
  ASSERT_TRUE(execute(db(), "INSERT INTO t (v) VALUES (?), (?)", json::array({true, false})));
  EXPECT_EQ(*select_rows(db(), "SELECT v FROM t ORDER BY id", json::array()), json::parse(R"([{"v":1},{"v":0}])"));
}

TEST_F(Statement, BlobsReadAsBase64Text) {
  auto rows = select_rows(db(), "SELECT x'00ff10' AS b", json::array());
  ASSERT_TRUE(rows);
  // The bytes 00 ff 10 split into the 6-bit groups 0, 15, 60 and 16, which base64 writes as A, P,
  // 8 and Q.
  EXPECT_EQ((*rows)[0]["b"], "AP8Q");
}

TEST_F(Statement, RowsAreKeyedByColumnName) {
  ASSERT_TRUE(execute(db(), "INSERT INTO t (id, v) VALUES (1, 'a'), (2, 'b')", json::array()));
  auto rows = select_rows(db(), "SELECT id, v AS value FROM t WHERE id >= ? ORDER BY id", json::array({1}));
  ASSERT_TRUE(rows);
  EXPECT_EQ(*rows, json::parse(R"([{"id":1,"value":"a"},{"id":2,"value":"b"}])"));
  EXPECT_EQ(*select_rows(db(), "SELECT * FROM t WHERE id > 5", json::array()), json::array());
}

TEST_F(Statement, ColumnsInAnyOrderAndRepeatedNames) {
  // A later column wins even when its value is NULL. In the union the names come from the first
  // SELECT, so the second row's 3 is `b` and its 4 is `a`.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"SELECT 1 AS z, 2 AS a, 3 AS m", R"([{"a":2,"m":3,"z":1}])"},
      {"SELECT 1 AS a, 2 AS b, 3 AS a", R"([{"a":3,"b":2}])"},
      {"SELECT 1 AS a, 2 AS a, 3 AS a, NULL AS a", R"([{"a":null}])"},
      {"SELECT 1 AS b, 2 AS a UNION ALL SELECT 3, 4", R"([{"a":2,"b":1},{"a":4,"b":3}])"},
  };
  for (const auto& [query, rows] : cases) {
    auto r = select_rows(db(), query, json::array());
    ASSERT_TRUE(r) << query;
    EXPECT_EQ(*r, json::parse(rows)) << query;
  }
}

TEST_F(Statement, ExecuteAnswersRowsAffectedAndLastInsertId) {
  auto inserted = execute(db(), "INSERT INTO t (id, v) VALUES (?, ?)", json::array({7, "x"}));
  ASSERT_TRUE(inserted);
  EXPECT_EQ(*inserted, json::array({1, 7}));
  // These rows get ids 8 and 9 after the 7 above, so the update changes three rows and still
  // reports 9, the last insert.
  ASSERT_TRUE(execute(db(), "INSERT INTO t (v) VALUES ('y'), ('z')", json::array()));
  auto updated = execute(db(), "UPDATE t SET v = ? WHERE id > ?", json::array({"w", 0}));
  ASSERT_TRUE(updated);
  EXPECT_EQ(*updated, json::array({3, 9}));
}

TEST_F(Statement, StatementThatChangesNothingAnswersZeroRowsAffected) {
  // The order matters: `u` has to be created before the last query drops it.
  for (const char* query : {"SELECT v FROM t", "CREATE TABLE u (x)", "PRAGMA user_version = 3",
                            "UPDATE t SET v = 'q' WHERE id < 0", "DROP TABLE u"}) {
    // Leaves a change count of 2 on the connection, which a stale answer from the next query would
    // show.
    ASSERT_TRUE(execute(db(), "INSERT INTO t (v) VALUES ('a'), ('b')", json::array()));
    auto r = execute(db(), query, json::array());
    ASSERT_TRUE(r) << query << ": " << r.error().text;
    EXPECT_EQ((*r)[0], 0) << query;
  }
}

TEST_F(Statement, RefusedQueriesAndValues) {
  struct Case {
    std::string query;
    json values;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"INSERT INTO t (v) VALUES (1); DROP TABLE t", json::array(), "prepare: only one statement is allowed per call"},
      {"SELECT 1; SELECT 2", json::array(), "prepare: only one statement is allowed per call"},
      {"", json::array(), "prepare: the query holds no statement"},
      {"-- nothing", json::array(), "prepare: the query holds no statement"},
      {"SELEC 1", json::array(), "prepare: near \"SELEC\": syntax error"},
      {"INSERT INTO t (v) VALUES (?)", json::array({json::array({1})}),
       "bind value 1: only null, booleans, numbers and texts can be bound"},
      {"INSERT INTO t (v) VALUES (?)", json::array({1, {{"a", 1}}}),
       "bind value 2: only null, booleans, numbers and texts can be bound"},
      {"INSERT INTO t (v) VALUES (?)", json::array({1, 2}), "bind value 2: column index out of range"},
      {"INSERT INTO t (id) VALUES (?), (?)", json::array({1, 1}), "step: UNIQUE constraint failed: t.id"},
  };
  for (const auto& c : cases) {
    auto r = execute(db(), c.query, c.values);
    ASSERT_FALSE(r) << c.query;
    EXPECT_EQ(r.error().text, c.text) << c.query;
  }
  // In the UNIQUE case the first row goes in before the second clashes with it; SQLite undoes the
  // whole statement, so even that leaves the table empty.
  EXPECT_EQ(*select_rows(db(), "SELECT count(*) AS n FROM t", json::array()), json::parse(R"([{"n":0}])"));
}

TEST_F(Statement, TrailingSemicolonsAndCommentsAreOneStatement) {
  // What follows the first semicolon compiles to no statement, so it does not count as a second
  // one.
  EXPECT_TRUE(execute(db(), "INSERT INTO t (v) VALUES (1); -- done\n;", json::array()));
}

TEST_F(Statement, ForeignKeysAreEnforced) {
  // SQLite does not enforce foreign keys by default, so this depends on how `open_connection` sets
  // up the connection. `t` is empty, so 99 has no parent row.
  ASSERT_TRUE(execute(db(), "CREATE TABLE child (p INTEGER REFERENCES t(id))", json::array()));
  auto r = execute(db(), "INSERT INTO child (p) VALUES (?)", json::array({99}));
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().text, "step: FOREIGN KEY constraint failed");
}

}  // namespace
}  // namespace shell::sql
