#pragma once
// One page statement on one connection: a single SQL statement whose values are bound, never
// spliced into the text.
#include <string_view>

#include <sqlite3.h>
#include <nlohmann/json.hpp>

#include "shell/core/answer.hpp"

namespace shell::sql {

// The rows as objects, column name -> value. Integers and reals read as numbers, texts as strings,
// blobs as base64 text, NULL as null.
Result<nlohmann::json> select_rows(sqlite3* db, std::string_view query, const nlohmann::json& values);

// [rows affected, last insert row id].
Result<nlohmann::json> execute(sqlite3* db, std::string_view query, const nlohmann::json& values);

}  // namespace shell::sql
