/*
 * Checks the migration list in two ways. The plain tests compare each embedded text with its file
 * on disk, a stored SHA-256 and a fixed line layout. The fixture tests run the list through the
 * SQL plugin in fake applications, then inspect the outcome through plugin commands or through a
 * separate SQLite connection when the plugin refuses to load. Upgrade cases build a database in
 * one application, close it and copy it into the data folder of a second one with a different
 * list.
 */
#include "src/lib/migrations/migrations.hpp"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include <gtest/gtest.h>
#include <sodium.h>
#include <sqlite3.h>

#include "shell/fake/fake_app.hpp"

namespace quilvane {
namespace {

using nlohmann::json;
using shell::sql::Migration;
using shell::sql::SqlPlugin;

// Hashes the exact bytes, so a changed space or line ending gives another digest.
std::string sha256_hex(std::string_view text) {
  unsigned char sum[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(sum, reinterpret_cast<const unsigned char*>(text.data()), text.size());
  // Two hex digits per byte plus the terminating zero: 32 bytes need 65 characters.
  char hex[2 * sizeof sum + 1];
  sodium_bin2hex(hex, sizeof hex, sum, sizeof sum);
  return hex;
}

// Reads the migration folder into a map from version to text, independently of the embedded copy.
std::map<std::int64_t, std::string> files_on_disk() {
  std::map<std::int64_t, std::string> out;
  for (const auto& entry : std::filesystem::directory_iterator(QUILVANE_MIGRATIONS_DIR)) {
    if (entry.path().extension() != ".sql") continue;
    // Binary mode keeps line endings as they are on disk, which the byte comparison relies on.
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // `stoll` reads the leading digits and stops at the first other character, so a name like
    // "0007_x.sql" gives 7. A .sql file whose name does not start with a number throws. Two files
    // with the same number would leave only the one read last.
    out[std::stoll(entry.path().filename().string())] = text.str();
  }
  return out;
}

// A database written with these texts opens only with these texts: none may ever change.
TEST(LocalDbMigrations, TextsAreFrozen) {
  // Digests of the texts by version. A new migration adds a line here; existing lines stay,
  // because databases already record those texts.
  const std::map<std::int64_t, std::string> frozen = {
      {1, "eb1946064c2ab2cbc65a799cc52cb8a86406c3c19bdc6f106e9c6776835c8601"},
      {2, "b72fc2a43dbb3d5e0451f3d0fcc5a38b0941059bda21807ddaf61124ac53173d"},
      {3, "9a77512a37bffe2b018308dc8ccf7f0e99a425d77bdad91fd6e1f42215a08ac4"},
      {4, "77dae38bd505813d8ac8d5fa3ddfd9a282650b86eae6887d3fb8ea5525496ac5"},
      {5, "df4362ff86de395c9cf562f5f27a0afb50b87ced93262176df4a87cf0840efdb"},
      {6, "c0a06b638cd7e8b42e1b362529ce395da6c0e765c624691bea7f26a6491e4c7b"},
      {7, "ca45c6c499e5679c6580ca91b753b46d222005444f91d03a758403333a6e3cc0"},
      {8, "908e5e320ee7b372a1652694cbaa9516010551e43bb2eb8a786a6055399c3194"},
      {9, "3775317d69795878daa007e90a3a89f91eb1a9da394aad62806b08fc1a615dbb"},
      {10, "c75d8736ceb161081542bd01c5f8b63a888f56a851b6b8dcaadb9b844c994573"},
      {11, "fe09af9f3e94499b2e3e3828a06ee7c63ed5df515618fb3694399c7a0d122ba8"},
      {12, "e21a3b97b9523ff29c32408a1e5d4ffa2b72dfa577c74516e44a8b0effdfe76a"},
      {13, "7cbf70d3c34b0e12ae6f228fa739c82e2584b2b35e82cbf8984d664d135a337b"},
      {14, "4e491af26ddfad03623954d4564e0025798592f9824fa0b23b8fe32023474b10"},
  };
  const auto list = local_db_migrations();
  // Stops the test on a wrong length, since the loop below looks up each version in maps that
  // cover these fourteen.
  ASSERT_EQ(list.size(), 14u);
  const auto disk = files_on_disk();
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Migration& m = list[i];
    // Versions run without gaps from 1, so index 0 holds version 1 and index 13 holds version 14.
    EXPECT_EQ(m.version, static_cast<std::int64_t>(i + 1));
    EXPECT_EQ(m.kind, shell::sql::MigrationKind::up);
    EXPECT_FALSE(m.description.empty());
    // `at` throws when a version has no file, which fails the test rather than comparing with an
    // empty text.
    EXPECT_EQ(m.sql, disk.at(m.version)) << "embedded text of version " << m.version << " differs from its file";
    EXPECT_EQ(sha256_hex(m.sql), frozen.at(m.version)) << "version " << m.version;
  }
}

// Pins the whitespace of the texts, so a formatter or an editor that converts line endings is
// noticed with a clearer message than a digest mismatch.
TEST(LocalDbMigrations, TextsKeepTheirLineLayout) {
  for (const Migration& m : local_db_migrations()) {
    const auto feeds = std::count(m.sql.begin(), m.sql.end(), '\n');
    EXPECT_EQ(m.sql.find_first_of("\t\r"), std::string::npos) << m.version;
    // The two versions that create tables start and end with a line feed. The others are written
    // without a final one, and only version 6 has a line feed inside it.
    if (m.version == 1 || m.version == 8) {
      EXPECT_TRUE(m.sql.starts_with("\nCREATE TABLE IF NOT EXISTS ")) << m.version;
      EXPECT_TRUE(m.sql.ends_with("\n);\n")) << m.version;
    } else {
      EXPECT_EQ(feeds, m.version == 6 ? 1 : 0) << m.version;
      EXPECT_TRUE(m.sql.ends_with(";")) << m.version;
    }
  }
}

// The schema as the SQL plugin applies it to the local database file.
class LocalDbSchema : public ::testing::Test {
 protected:
  // An application with the SQL plugin for the local database and `migrations`.
  static std::unique_ptr<shell::FakeApp> app_with(std::vector<Migration> migrations) {
    // Returned by pointer so that a test can hold several applications, each with its own data
    // folder and database file.
    auto app = std::make_unique<shell::FakeApp>();
    // EXPECT is used because ASSERT can only return from a function without a result. The plugin
    // takes over the list, so a caller that needs it later keeps a copy.
    EXPECT_TRUE(app->add_plugin(std::make_unique<SqlPlugin>(std::string(kLocalDbUrl), std::move(migrations))));
    // The plugin's commands have to be allowed one by one before the tests call them.
    for (const char* c : {"load", "execute", "select", "close"}) app->allow(std::string("plugin:sql|") + c);
    return app;
  }
  // Adds the database URL to the arguments and runs a plugin command; a failure comes back in the
  // answer for the test to judge.
  static shell::Answer call(shell::FakeApp& app, const char* command, json args) {
    args["db"] = kLocalDbUrl;
    return app.call(std::string("plugin:sql|") + command, std::move(args));
  }
  // Returns the rows as JSON. A failed query is reported and gives a null value, so the caller's
  // comparison fails too instead of reading a missing answer.
  static json select(shell::FakeApp& app, const char* query) {
    auto rows = call(app, "select", {{"query", query}});
    EXPECT_TRUE(rows) << rows.error().value.dump();
    return rows ? *rows : json();
  }
  // Matches the file name in `kLocalDbUrl`; the two have to change together.
  static std::filesystem::path file_of(shell::FakeApp& app) { return app.folders().app_data / "quilvane-local.db"; }

  // One number read from the file with a connection of the test's own.
  static std::int64_t scalar(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_stmt* s = nullptr;
    // Stays -1 when opening, preparing or stepping fails, a value that none of the counts or
    // versions compared here can have.
    std::int64_t v = -1;
    if (sqlite3_open(file.c_str(), &db) == SQLITE_OK && sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK &&
        sqlite3_step(s) == SQLITE_ROW)
      v = sqlite3_column_int64(s, 0);
    // Both calls accept null, so this cleanup also serves the paths where opening or preparing
    // failed. The statement goes first, since a connection with an open statement can't be closed.
    sqlite3_finalize(s);
    sqlite3_close(db);
    return v;
  }

  // Moves the closed database of `from` into the data folder of `to`. Connections closing at the
  // same moment may each leave the write-ahead log to the other, so it moves along when present.
  static void move_database(shell::FakeApp& from, shell::FakeApp& to) {
    // Closing comes before copying, so the file is not taken while the plugin still has it in use.
    ASSERT_TRUE(call(from, "close", {}));
    // The receiving application has not loaded yet, so its folder may not exist. `copy_file` also
    // refuses to overwrite, so the target must not have a database of its own.
    std::filesystem::create_directories(to.folders().app_data);
    for (const char* suffix : {"", "-wal"}) {
      auto source = file_of(from);
      source += suffix;
      auto target = file_of(to);
      target += suffix;
      if (std::filesystem::exists(source)) std::filesystem::copy_file(source, target);
    }
  }

  // A database at version 2 holding `statements`, moved into `to`.
  static void version_two_with(const std::vector<std::string>& statements, shell::FakeApp& to) {
    auto list = local_db_migrations();
    // Keeps versions 1 and 2 only, which gives the schema an early installation would have.
    list.resize(2);
    auto old = app_with(std::move(list));
    ASSERT_TRUE(call(*old, "load", {}));
    // The rows go in before the later versions run, so those versions meet existing data when `to`
    // loads.
    for (const auto& sql : statements) ASSERT_TRUE(call(*old, "execute", {{"query", sql}})) << sql;
    move_database(*old, to);
  }
};

// One load on an empty folder must run all versions, leave the expected tables and indexes, and
// record each version.
TEST_F(LocalDbSchema, AFreshDatabaseGetsEveryVersionInOneLoad) {
  auto app = app_with(local_db_migrations());
  auto loaded = call(*app, "load", {});
  ASSERT_TRUE(loaded) << loaded.error().value.dump();
  EXPECT_EQ(*loaded, kLocalDbUrl);
  // SQLite's own objects and the plugin's bookkeeping table are filtered out, leaving what the
  // migrations created. Sorting by type and name makes the comparison independent of creation
  // order.
  EXPECT_EQ(
      select(*app,
             "SELECT type, name FROM sqlite_master WHERE name NOT LIKE 'sqlite_%' AND name NOT LIKE '_migrations' "
             "ORDER BY type, name"),
      json::parse(R"([{"type":"index","name":"idx_attachment_memo"},
                            {"type":"index","name":"idx_memo_display_time"},
                            {"type":"index","name":"idx_memo_sync_status"},
                            {"type":"table","name":"attachment"},
                            {"type":"table","name":"memo"},
                            {"type":"table","name":"reading_relation"},
                            {"type":"table","name":"sync_state"}])"));
  auto recorded = select(*app, "SELECT version, description, success FROM _migrations ORDER BY version");
  ASSERT_EQ(recorded.size(), 14u);
  const auto list = local_db_migrations();
  // The recorded rows must carry the same version and description as the list, each marked as
  // successful.
  for (std::size_t i = 0; i < list.size(); ++i)
    EXPECT_EQ(recorded[i], (json{{"version", list[i].version}, {"description", list[i].description}, {"success", 1}}));
  // The column totals catch an added column that failed to arrive, which the table names above
  // would not show.
  EXPECT_EQ(select(*app, "SELECT count(*) AS n FROM pragma_table_info('attachment')"), json::parse(R"([{"n":18}])"));
  EXPECT_EQ(select(*app, "SELECT count(*) AS n FROM pragma_table_info('memo')"), json::parse(R"([{"n":18}])"));
}

TEST_F(LocalDbSchema, ALaterLoadAppliesNothing) {
  auto app = app_with(local_db_migrations());
  ASSERT_TRUE(call(*app, "load", {}));
  // The installation time and duration would differ if a version were applied and recorded again.
  const auto before = select(*app, "SELECT version, installed_on, execution_time FROM _migrations ORDER BY version");
  // Loads once while the database is already open and once after closing it, since the second has
  // to read the applied versions back from the file.
  ASSERT_TRUE(call(*app, "load", {}));
  ASSERT_TRUE(call(*app, "close", {}));
  ASSERT_TRUE(call(*app, "load", {}));
  EXPECT_EQ(select(*app, "SELECT version, installed_on, execution_time FROM _migrations ORDER BY version"), before);
}

// Takes a database from version 2 through 3 to 14 and checks what happens to its rows. The cases
// cover a synced memo, one with local changes, an empty one, and two kinds of `sync_state` keys.
TEST_F(LocalDbSchema, VersionTwoRowsGetTheirMergeBaseAndLoseOnlyPullCursors) {
  auto app = app_with(local_db_migrations());
  version_two_with({"INSERT INTO memo (name, content, sync_status) VALUES ('rarid/synced', 'x', 'synced')",
                    "INSERT INTO memo (name, content, sync_status) VALUES ('rarid/dirty', 'y', 'dirty')",
                    "INSERT INTO memo (name, content, sync_status) VALUES ('rarid/empty', '', 'synced')",
                    "INSERT INTO sync_state (key, value) VALUES ('last_pull_cursor:users/1', 'c1')",
                    "INSERT INTO sync_state (key, value) VALUES ('device_id:users/1', 'd1')"},
                   *app);
  auto loaded = call(*app, "load", {});
  ASSERT_TRUE(loaded) << loaded.error().value.dump();
  // Only the synced memo with text gets its content, 'x', as base. The dirty one stays empty
  // because its content 'y' includes local changes and is not a common ancestor for a merge. For
  // the empty memo, the copied content and the unfilled value look the same.
  EXPECT_EQ(select(*app, "SELECT name, base_content FROM memo ORDER BY name"),
            json::parse(R"([{"name":"rarid/dirty","base_content":""},
                            {"name":"rarid/empty","base_content":""},
                            {"name":"rarid/synced","base_content":"x"}])"));
  // The pull cursor is gone, so rows are fetched again, while the device id under the same user
  // survives.
  EXPECT_EQ(select(*app, "SELECT key, value FROM sync_state"),
            json::parse(R"([{"key":"device_id:users/1","value":"d1"}])"));
  // Two versions came with the moved file and twelve were added by this load.
  EXPECT_EQ(select(*app, "SELECT count(*) AS n FROM _migrations"), json::parse(R"([{"n":14}])"));
}

// A database whose recorded text differs from the program's must not be opened or altered, even
// when newer versions are waiting.
TEST_F(LocalDbSchema, AChangedTextRefusesTheLoadAndLeavesTheFileAlone) {
  auto first = app_with(local_db_migrations());
  ASSERT_TRUE(call(*first, "load", {}));
  auto changed = local_db_migrations();
  // Index 6 is version 7. One trailing space leaves the SQL's meaning alone, which shows that the
  // text itself is compared.
  changed[6].sql += " ";
  // A valid pending version, there to prove that the mismatch is found before anything new is
  // applied.
  changed.push_back({15, "add extra", "CREATE TABLE extra (a);", shell::sql::MigrationKind::up});
  auto app = app_with(std::move(changed));
  move_database(*first, *app);

  auto refused = call(*app, "load", {});
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().value, "migrate: version 7 was applied from a different text than this program's");
  // After the refusal the database does not count as loaded, so queries fail as well.
  EXPECT_EQ(call(*app, "select", {{"query", "SELECT 1"}}).error().value,
            "database `sqlite:quilvane-local.db` is not loaded");
  // Read over a separate connection because the plugin won't serve this file. Still fourteen
  // records and no `extra` table means version 15 never ran.
  EXPECT_EQ(scalar(file_of(*app), "SELECT count(*) FROM _migrations"), 14);
  EXPECT_EQ(scalar(file_of(*app), "SELECT count(*) FROM sqlite_master WHERE name = 'extra'"), 0);
}

// Each version is its own unit: a failure undoes that version, keeps the earlier ones and leaves
// the failed one to be tried again.
TEST_F(LocalDbSchema, AFailingVersionRollsBackAloneAndALaterLoadRetriesIt) {
  auto list = local_db_migrations();
  // The first statement succeeds and the second fails because `archive` does not exist, so there
  // is something to roll back.
  list.push_back({15, "copy rarid into an archive",
                  "CREATE TABLE memo_copy (name TEXT);\nINSERT INTO memo_copy SELECT name FROM archive;",
                  shell::sql::MigrationKind::up});
  auto app = app_with(std::move(list));
  auto failed = call(*app, "load", {});
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error().value, "migrate: version 15 (copy rarid into an archive): apply: no such table: archive");

  // Versions 1 to 14 stay recorded although they ran in the same load, while `memo_copy` from the
  // failed version is gone.
  EXPECT_EQ(scalar(file_of(*app), "SELECT max(version) FROM _migrations"), 14);
  EXPECT_EQ(scalar(file_of(*app), "SELECT count(*) FROM sqlite_master WHERE name = 'memo_copy'"), 0);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file_of(*app).c_str(), &db), SQLITE_OK);
  // Supplies the missing table from outside, so the unchanged text of version 15 can now succeed.
  ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE archive (name TEXT)", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);

  // Had `memo_copy` survived the first attempt, its CREATE TABLE without IF NOT EXISTS would fail
  // here.
  auto retried = call(*app, "load", {});
  ASSERT_TRUE(retried) << retried.error().value.dump();
  EXPECT_EQ(select(*app, "SELECT max(version) AS v FROM _migrations"), json::parse(R"([{"v":15}])"));
}

}  // namespace
}  // namespace quilvane
