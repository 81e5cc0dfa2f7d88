/*
 * Applies pending migrations to one connection and records each in `_migrations`. migrate() makes
 * sure that table exists, reads the recorded versions, checks them against the program's list and
 * only then runs the rest by version number. A migration's SQL and its record are run in one
 * transaction, so that neither stays without the other.
 */
#include "shell/plugins/sql/migrator.hpp"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>

#include <fmt/format.h>
#include <sodium.h>

#include "shell/plugins/sql/connection.hpp"

namespace shell::sql {
namespace {

constexpr const char* kBookkeeping =
    "CREATE TABLE IF NOT EXISTS _migrations ("
    "version INTEGER PRIMARY KEY, description TEXT NOT NULL, installed_on INTEGER NOT NULL, "
    "success INTEGER NOT NULL, checksum BLOB NOT NULL, execution_time INTEGER NOT NULL)";

struct Recorded {
  bool success;
  std::vector<unsigned char> checksum;
};

// SQLite allocates the message in `err`, so it is copied and then released with sqlite3_free. It
// can be null, and then the connection's last error is used.
Result<void> exec(sqlite3* db, const std::string& sql, std::string_view step) {
  char* err = nullptr;
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) == SQLITE_OK) return {};
  std::string cause = err ? err : error_of(db);
  sqlite3_free(err);
  return fail(step, cause);
}

Result<std::map<std::int64_t, Recorded>> read_recorded(sqlite3* db) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT version, success, checksum FROM _migrations", -1, &raw, nullptr) != SQLITE_OK)
    return fail("migrate: read applied versions", error_of(db));
  Stmt stmt(raw);
  std::map<std::int64_t, Recorded> out;
  int rc;
  while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
    // An empty checksum gives a null pointer and 0 bytes, thus an empty vector, which matches no
    // SHA-256.
    const auto* sum = static_cast<const unsigned char*>(sqlite3_column_blob(raw, 2));
    out[sqlite3_column_int64(raw, 0)] = {sqlite3_column_int(raw, 1) != 0, {sum, sum + sqlite3_column_bytes(raw, 2)}};
  }
  if (rc != SQLITE_DONE) return fail("migrate: read applied versions", error_of(db));
  return out;
}

const Migration* find(std::span<const Migration> list, std::int64_t version) {
  auto it = std::find_if(list.begin(), list.end(), [&](const Migration& m) { return m.version == version; });
  return it == list.end() ? nullptr : &*it;
}

// The map is ordered, so the lowest offending version is the one reported; within a version, a
// recorded failure comes before an unknown version or a changed text.
Result<void> check_recorded(const std::map<std::int64_t, Recorded>& recorded, std::span<const Migration> list) {
  for (const auto& [version, row] : recorded) {
    if (!row.success) return fail(fmt::format("migrate: version {} was recorded as failed", version));
    const Migration* m = find(list, version);
    if (!m)
      return fail(
          fmt::format("migrate: version {} was applied to the database but is not known to this program", version));
    if (row.checksum != checksum_of(m->sql))
      return fail(fmt::format("migrate: version {} was applied from a different text than this program's", version));
  }
  return {};
}

// Runs inside the transaction that apply() opened. `success` is the constant 1, because a failing
// migration is rolled back and leaves no row.
Result<void> record(sqlite3* db, const Migration& m, std::int64_t nanoseconds) {
  sqlite3_stmt* raw = nullptr;
  const char* sql =
      "INSERT INTO _migrations (version, description, installed_on, success, checksum, execution_time) "
      "VALUES (?, ?, strftime('%s','now'), 1, ?, ?)";
  if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) return fail("record", error_of(db));
  Stmt stmt(raw);
  const auto sum = checksum_of(m.sql);
  sqlite3_bind_int64(raw, 1, m.version);
  sqlite3_bind_text(raw, 2, m.description.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_blob(raw, 3, sum.data(), static_cast<int>(sum.size()), SQLITE_TRANSIENT);
  sqlite3_bind_int64(raw, 4, nanoseconds);
  if (sqlite3_step(raw) != SQLITE_DONE) return fail("record", error_of(db));
  return {};
}

Result<void> apply(sqlite3* db, const Migration& m) {
  const auto started = std::chrono::steady_clock::now();
  // IMMEDIATE takes the write lock up front, so the wait for another writer happens here and not
  // halfway through the migration.
  if (auto r = exec(db, "BEGIN IMMEDIATE", "begin"); !r) return r;
  auto r = exec(db, m.sql, "apply");
  if (r) {
    // Taken before the record is written, so it covers BEGIN and the migration's SQL but not the
    // COMMIT.
    const auto took = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - started);
    r = record(db, m, took.count());
  }
  if (r) r = exec(db, "COMMIT", "commit");
  if (!r) {
    // The result is ignored: after some errors SQLite has already rolled back by itself, and then
    // there is nothing left to undo.
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return fail(fmt::format("migrate: version {} ({})", m.version, m.description), r.error().text);
  }
  return {};
}

}  // namespace

// The bytes are hashed as they stand, so even a changed space or line ending in an applied
// migration makes the next run refuse.
std::vector<unsigned char> checksum_of(std::string_view sql) {
  std::vector<unsigned char> sum(crypto_hash_sha256_BYTES);
  crypto_hash_sha256(sum.data(), reinterpret_cast<const unsigned char*>(sql.data()), sql.size());
  return sum;
}

Result<void> migrate(sqlite3* db, std::span<const Migration> migrations) {
  if (auto r = exec(db, kBookkeeping, "migrate: create bookkeeping table"); !r) return r;
  auto recorded = read_recorded(db);
  if (!recorded) return std::unexpected(recorded.error());
  if (auto r = check_recorded(*recorded, migrations); !r) return r;

  std::vector<const Migration*> pending;
  for (const auto& m : migrations)
    if (!recorded->contains(m.version)) pending.push_back(&m);
  // A list with versions 1, 3, 2 runs as 1, 2, 3. The pointers refer to the caller's list, which
  // is not copied.
  std::sort(pending.begin(), pending.end(), [](auto* a, auto* b) { return a->version < b->version; });
  for (const Migration* m : pending)
    if (auto r = apply(db, *m); !r) return r;
  return {};
}

}  // namespace shell::sql
