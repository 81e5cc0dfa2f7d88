/*
 * Runs one SQL statement on a given SQLite connection and turns the outcome into JSON. Both entry
 * points share a path: compile the text, refuse a second statement, bind the values in order, then
 * step until SQLite is done. `select_rows` collects an object per row, while `execute` drops rows
 * and reports the connection's counters, so no other statement may run on that connection
 * meanwhile. Errors name the stage that failed.
 */
#include "shell/plugins/sql/statement.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "shell/core/base64.hpp"
#include "shell/plugins/sql/connection.hpp"

namespace shell::sql {
namespace {

// Compiles the first statement of `query`; anything after it other than blanks and comments is refused.
Result<Stmt> prepare_one(sqlite3* db, std::string_view query) {
  sqlite3_stmt* raw = nullptr;
  const char* tail = nullptr;
  if (sqlite3_prepare_v3(db, query.data(), static_cast<int>(query.size()), 0, &raw, &tail) != SQLITE_OK)
    return fail("prepare", error_of(db));
  Stmt stmt(raw);
  // Empty or comment-only text compiles without error but yields a null statement, which must not
  // reach bind or step.
  if (!stmt) return fail("prepare", "the query holds no statement");
  const char* end = query.data() + query.size();
  // The rest is compiled but not stepped, so in `DELETE FROM t; DROP TABLE t` the second statement
  // is found before the first has run. Blanks and comments give a null `next`, and the loop goes
  // on from `rest`.
  while (tail && tail < end) {
    sqlite3_stmt* next = nullptr;
    const char* rest = nullptr;
    if (sqlite3_prepare_v3(db, tail, static_cast<int>(end - tail), 0, &next, &rest) != SQLITE_OK)
      return fail("prepare", error_of(db));
    if (next) {
      sqlite3_finalize(next);
      return fail("prepare", "only one statement is allowed per call");
    }
    tail = rest;
  }
  return stmt;
}

Result<void> bind_one(sqlite3* db, sqlite3_stmt* stmt, int index, const nlohmann::json& v) {
  int rc = SQLITE_OK;
  switch (v.type()) {
    case nlohmann::json::value_t::null:
      rc = sqlite3_bind_null(stmt, index);
      break;
    case nlohmann::json::value_t::boolean:
      rc = sqlite3_bind_int(stmt, index, v.get<bool>() ? 1 : 0);
      break;
    case nlohmann::json::value_t::number_integer:
      rc = sqlite3_bind_int64(stmt, index, v.get<std::int64_t>());
      break;
    case nlohmann::json::value_t::number_unsigned: {
      const auto u = v.get<std::uint64_t>();
      // SQLite integers are signed 64-bit: 9223372036854775807 is bound exactly, but
      // 9223372036854775808 would turn negative in the cast, so it goes in as a real.
      rc = u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
               ? sqlite3_bind_int64(stmt, index, static_cast<std::int64_t>(u))
               : sqlite3_bind_double(stmt, index, static_cast<double>(u));
      break;
    }
    case nlohmann::json::value_t::number_float:
      rc = sqlite3_bind_double(stmt, index, v.get<double>());
      break;
    case nlohmann::json::value_t::string: {
      const auto& s = v.get_ref<const std::string&>();
      // SQLITE_TRANSIENT makes SQLite take its own copy, so the statement does not depend on the
      // JSON string staying alive.
      rc = sqlite3_bind_text64(stmt, index, s.data(), s.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
      break;
    }
    default:
      return fail(fmt::format("bind value {}", index), "only null, booleans, numbers and texts can be bound");
  }
  if (rc != SQLITE_OK) return fail(fmt::format("bind value {}", index), error_of(db));
  return {};
}

// Values go to parameters 1, 2 and so on. A parameter left without a value reads as NULL, while a
// surplus value fails with SQLite's range error.
Result<Stmt> prepare_bound(sqlite3* db, std::string_view query, const nlohmann::json& values) {
  auto stmt = prepare_one(db, query);
  if (!stmt) return stmt;
  int index = 1;
  for (const auto& v : values) {
    if (auto b = bind_one(db, stmt->get(), index++, v); !b) return std::unexpected(b.error());
  }
  return stmt;
}

nlohmann::json column_value(sqlite3_stmt* stmt, int i) {
  switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_INTEGER:
      return sqlite3_column_int64(stmt, i);
    case SQLITE_FLOAT:
      return sqlite3_column_double(stmt, i);
    case SQLITE_TEXT: {
      // The text is fetched before its size, since the fetch may convert the value and change the
      // byte count. The pointer is valid only until the next step or finalize, hence the copy.
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
      return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, i)));
    }
    case SQLITE_BLOB: {
      const auto* blob = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt, i));
      return to_base64({blob, static_cast<std::size_t>(sqlite3_column_bytes(stmt, i))});
    }
    default:
      return nullptr;
  }
}

// A row's keys in the order the row object keeps them, each with the column it reads. Computed once
// per statement, so each row is filled by appending instead of a lookup per value. Where two
// columns share a name the later one gives the value.
struct Key {
  std::string name;
  int column;
};

std::vector<Key> keys_of(sqlite3_stmt* stmt) {
  std::vector<Key> keys;
  const int columns = sqlite3_column_count(stmt);
  keys.reserve(static_cast<std::size_t>(columns));
  for (int i = 0; i < columns; ++i) {
    const char* name = sqlite3_column_name(stmt, i);
    keys.push_back({name ? name : "", i});
  }
  // The sort is stable, so equal names stay in column order and the last of a run wins below:
  // columns a, b, a sort to 0, 2, 1 and leave a from 2 and b from 1.
  std::ranges::stable_sort(keys, {}, &Key::name);
  std::vector<Key> last;
  last.reserve(keys.size());
  for (auto& k : keys) {
    if (!last.empty() && last.back().name == k.name) last.back() = std::move(k);
    else last.push_back(std::move(k));
  }
  return last;
}

}  // namespace

Result<nlohmann::json> select_rows(sqlite3* db, std::string_view query, const nlohmann::json& values) {
  auto stmt = prepare_bound(db, query, values);
  if (!stmt) return std::unexpected(stmt.error());
  sqlite3_stmt* s = stmt->get();
  const auto keys = keys_of(s);
  auto rows = nlohmann::json::array();
  auto& list = rows.get_ref<nlohmann::json::array_t&>();
  for (;;) {
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_DONE) return rows;
    if (rc != SQLITE_ROW) return fail("step", error_of(db));
    nlohmann::json::object_t row;
    // With sorted, unique keys the end is the right hint each time. A repeated key would keep its
    // first value here, so duplicates have to be gone already.
    for (const auto& k : keys) row.emplace_hint(row.end(), k.name, column_value(s, k.column));
    list.emplace_back(std::move(row));
  }
}

Result<nlohmann::json> execute(sqlite3* db, std::string_view query, const nlohmann::json& values) {
  auto stmt = prepare_bound(db, query, values);
  if (!stmt) return std::unexpected(stmt.error());
  const sqlite3_int64 changed_before = sqlite3_total_changes64(db);
  int rc;
  while ((rc = sqlite3_step(stmt->get())) == SQLITE_ROW) {
  }
  if (rc != SQLITE_DONE) return fail("step", error_of(db));
  // SQLite keeps the count of the last statement that changed rows: a statement that changed none
  // (a query, a schema change, a pragma) must not report the one before it.
  const sqlite3_int64 changed = sqlite3_total_changes64(db) == changed_before ? 0 : sqlite3_changes64(db);
  // The row id is that of the connection's last insert, perhaps from an earlier call: an UPDATE
  // after an insert with id 9 still answers 9.
  return nlohmann::json::array({changed, sqlite3_last_insert_rowid(db)});
}

}  // namespace shell::sql
