#pragma once
// Brings a database to the newest of its migrations. Each applied version is recorded in the
// bookkeeping table `_migrations` (version, description, installed_on in seconds since 1970,
// success, checksum = SHA-256 of the SQL text, execution_time in nanoseconds).
#include <span>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "shell/core/answer.hpp"
#include "shell/plugins/sql/sql_plugin.hpp"

namespace shell::sql {

// SHA-256 of a migration's SQL text, as recorded.
std::vector<unsigned char> checksum_of(std::string_view sql);

// Refuses, touching nothing, when a recorded version failed, is not in `migrations` or was applied
// from another text. Otherwise applies every version not yet recorded, in ascending order, each in
// its own transaction: a failing version rolls back alone and stops the run, and those before it
// stay applied.
Result<void> migrate(sqlite3* db, std::span<const Migration> migrations);

}  // namespace shell::sql
