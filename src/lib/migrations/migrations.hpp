#pragma once
// The local database's schema: its URL and the ordered list of migrations the SQL plugin applies on
// the first `load`. The SQL texts are the .sql files in migrations/, embedded at build; an applied
// version's text never changes, a schema change is a new file with the next number.
#include <string_view>
#include <vector>

#include "shell/plugins/sql/sql_plugin.hpp"

namespace quilvane {

inline constexpr std::string_view kLocalDbUrl = "sqlite:quilvane-local.db";

// Versions 1 to 14, ascending, all of kind up.
std::vector<shell::sql::Migration> local_db_migrations();

}  // namespace quilvane
