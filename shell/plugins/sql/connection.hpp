#pragma once
// One SQLite connection as the pool opens it.
#include <filesystem>
#include <memory>
#include <string>

#include <sqlite3.h>

#include "shell/core/answer.hpp"

namespace shell::sql {

struct DbCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Db = std::unique_ptr<sqlite3, DbCloser>;

struct StmtFinalizer {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

// Several windows and pooled connections share one file: a writer waits this long for a lock.
inline constexpr int kBusyTimeoutMs = 5000;
// Bound values per statement.
inline constexpr int kMaxBoundValues = 32766;

// Opens `path`, creating the file when missing, in WAL mode with foreign keys enforced, the
// busy time-out and the bound-value limit above. No other database can be attached to it, so a
// statement cannot open or create a second file. "open database: <cause>" on failure.
Result<Db> open_connection(const std::filesystem::path& path);

// The connection's last error message.
std::string error_of(sqlite3* db);

}  // namespace shell::sql
