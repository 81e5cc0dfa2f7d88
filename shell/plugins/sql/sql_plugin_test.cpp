/*
 * Drives the SQL plugin through a fake application, by full command name and JSON arguments, and
 * checks both the answers and the database file on disk. The fixture registers one declared
 * database with one migration and allows the four commands; a test must call `load` before any
 * statement that is meant to succeed. Errors are compared word for word, so a change of wording in
 * the plugin shows up here.
 */
#include "shell/plugins/sql/sql_plugin.hpp"

#include <gtest/gtest.h>

#include "shell/fake/fake_app.hpp"

namespace shell::sql {
namespace {

using nlohmann::json;

constexpr const char* kDb = "sqlite:test.db";

// A success comes back as dumped JSON, so a text answer keeps its quotes, while an error gives its
// bare string. An error value that is no string makes `get` throw.
std::string text(const Answer& a) { return a ? a->dump() : a.error().value.get<std::string>(); }

class SqlPluginTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The migration has no IF NOT EXISTS, so running it again on the same file would fail; the
    // tests that load twice rely on that.
    std::vector<Migration> migrations = {
        {1, "create t", "CREATE TABLE t (id INTEGER PRIMARY KEY, v TEXT);", MigrationKind::up}};
    ASSERT_TRUE(app_.add_plugin(std::make_unique<SqlPlugin>(kDb, std::move(migrations))));
    for (const char* c : {"load", "execute", "select", "close"}) app_.allow(std::string("plugin:sql|") + c);
  }
  Answer sql(const char* command, json args) {
    return app_.call(std::string("plugin:sql|") + command, std::move(args));
  }
  Answer load() { return sql("load", {{"db", kDb}}); }

  FakeApp app_;
};

TEST_F(SqlPluginTest, LoadOpensTheDeclaredFileInTheDataFolderAndAnswersItsUrl) {
  EXPECT_FALSE(std::filesystem::exists(app_.folders().app_data / "test.db"));
  auto loaded = load();
  ASSERT_TRUE(loaded) << text(loaded);
  EXPECT_EQ(*loaded, kDb);
  EXPECT_TRUE(std::filesystem::exists(app_.folders().app_data / "test.db"));
  EXPECT_EQ(text(load()), json(kDb).dump());
}

TEST_F(SqlPluginTest, StatementsRunOnTheLoadedDatabase) {
  ASSERT_TRUE(load());
  // Two rows go in, the second with a bound NULL, and get ids 1 and 2: two rows affected and last
  // id 2 make `[2,2]`.
  auto inserted =
      sql("execute", {{"db", kDb}, {"query", "INSERT INTO t (v) VALUES (?), (?)"}, {"values", {"a", nullptr}}});
  EXPECT_EQ(text(inserted), "[2,2]");
  auto rows = sql("select", {{"db", kDb}, {"query", "SELECT id, v FROM t ORDER BY id"}});
  EXPECT_EQ(text(rows), R"([{"id":1,"v":"a"},{"id":2,"v":null}])");
  auto spliced = sql("execute", {{"db", kDb}, {"query", "DELETE FROM t; DROP TABLE t"}});
  EXPECT_EQ(text(spliced), "prepare: only one statement is allowed per call");
}

TEST_F(SqlPluginTest, RefusedCalls) {
  struct Case {
    const char* command;
    json args;
    std::string text;
  };
  // Nothing is loaded while these run. The `execute` case without a query still gets the argument
  // error and not the `is not loaded` one, so arguments are checked first.
  const std::vector<Case> cases = {
      {"load", {{"db", "sqlite:other.db"}}, "load: the database `sqlite:other.db` is not declared"},
      {"load", {{"db", "sqlite:../test.db"}}, "load: the database `sqlite:../test.db` is not declared"},
      {"load", json::object(), "invalid args `db` for command `load`: command load missing required key db"},
      {"select", {{"db", kDb}, {"query", "SELECT 1"}}, "database `sqlite:test.db` is not loaded"},
      {"execute",
       {{"db", kDb}},
       "invalid args `query` for command `execute`: command execute missing required key query"},
      {"close", {{"db", kDb}}, "database `sqlite:test.db` is not loaded"},
  };
  for (const auto& c : cases) {
    auto r = sql(c.command, c.args);
    ASSERT_FALSE(r) << c.command << " " << c.args.dump();
    EXPECT_EQ(r.error().value, c.text);
  }
  EXPECT_FALSE(std::filesystem::exists(app_.folders().app_data / "other.db"));

  ASSERT_TRUE(load());
  auto bad_values = sql("select", {{"db", kDb}, {"query", "SELECT ?"}, {"values", "x"}});
  ASSERT_FALSE(bad_values);
  EXPECT_EQ(bad_values.error().value,
            "invalid args `values` for command `select`: invalid type: string \"x\", expected a sequence");
  // With one database open, a statement that names another is still refused.
  auto other = sql("select", {{"db", "sqlite:other.db"}, {"query", "SELECT 1"}});
  ASSERT_FALSE(other);
  EXPECT_EQ(other.error().value, "database `sqlite:other.db` is not loaded");
}

TEST_F(SqlPluginTest, CloseEndsUseUntilTheNextLoadAndKeepsTheData) {
  ASSERT_TRUE(load());
  ASSERT_TRUE(sql("execute", {{"db", kDb}, {"query", "INSERT INTO t (v) VALUES ('kept')"}}));
  EXPECT_EQ(text(sql("close", {{"db", kDb}})), "true");
  EXPECT_EQ(text(sql("select", {{"db", kDb}, {"query", "SELECT v FROM t"}})),
            "database `sqlite:test.db` is not loaded");
  ASSERT_TRUE(load());
  EXPECT_EQ(text(sql("select", {{"db", kDb}, {"query", "SELECT v FROM t"}})), R"([{"v":"kept"}])");
}

}  // namespace
}  // namespace shell::sql
