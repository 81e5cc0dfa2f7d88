/*
 * Opens a SQLite connection with the settings that the pool's connections share, and turns SQLite
 * failures into error texts.
 */
#include "shell/plugins/sql/connection.hpp"

namespace shell::sql {

std::string error_of(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

Result<Db> open_connection(const std::filesystem::path& path) {
  sqlite3* raw = nullptr;
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
  const int rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
  // Owned before the result is checked, because a failed sqlite3_open_v2 usually still yields a
  // handle that must be closed.
  Db db(raw);
  if (rc != SQLITE_OK) return fail("open database", error_of(db.get()));

  sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
  sqlite3_limit(db.get(), SQLITE_LIMIT_VARIABLE_NUMBER, kMaxBoundValues);
  // VACUUM INTO attaches its target internally, so this limit refuses it as well.
  sqlite3_limit(db.get(), SQLITE_LIMIT_ATTACHED, 0);
  char* err = nullptr;
  if (sqlite3_exec(db.get(), "PRAGMA journal_mode=WAL; PRAGMA foreign_keys=ON;", nullptr, nullptr, &err) != SQLITE_OK) {
    std::string cause = err ? err : error_of(db.get());
    sqlite3_free(err);
    return fail("open database", cause);
  }
  return db;
}

}  // namespace shell::sql
