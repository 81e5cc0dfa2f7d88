/*
 * Builds the migration list by joining two tables on the version number: the descriptions written
 * here and the SQL texts generated at build time. The list follows the order of the description
 * table, so that table must stay ascending. Each call returns a fresh list that owns its strings.
 */
#include "src/lib/migrations/migrations.hpp"

#include <cstdint>

#include "migrations_sql.hpp"  // generated from migrations/*.sql

namespace quilvane {
namespace {

struct Described {
  std::int64_t version;
  std::string_view description;
};

// The description is stored in the database next to its version when a migration is applied. A new
// migration needs a row at the end here and a .sql file with the same number.
constexpr Described kDescriptions[] = {
    {1, "create local memo mirror tables"},
    {2, "add memo.base_content for three-way merge conflict resolution"},
    {3, "reset pull cursor so existing rows get re-pulled with memo.source"},
    {4, "add attachment.thumb_path so lists can cache thumbnails separately from originals"},
    {5, "add attachment.preview_path for the 1280 large-preview thumbnail tier"},
    {6, "add attachment.voice_transcript and pending_transcript for deferred voice transcription"},
    {7, "backfill memo.base_content for legacy synced rows"},
    {8, "add reading_relation mirror table for offline related-notes bar"},
    {9, "add attachment.prev_local_name so inline-image markers can be rewritten after the row is renamed"},
    {10, "add attachment.voice_marks for recording timeline marks"},
    {11, "add attachment.voice_marks_pending so locally made marks are retried until the server has them"},
    {12, "add attachment.creator so marks-only placeholder rows are attributed to the account that staged them"},
    {13, "add attachment.voice_timeline for sentence-level transcript anchors"},
    {14, "add attachment.voice_duration_seconds so recordings made offline still report their recorded duration"},
};

// Compares the counts at compile time, so adding only a file or only a row stops the build.
static_assert(std::size(kDescriptions) == std::size(migrations_sql::kFiles),
              "every migration file needs a description, and every description a file");

// A linear search over the embedded files; a version without a file gives an empty text.
std::string_view sql_of(std::int64_t version) {
  for (const auto& f : migrations_sql::kFiles)
    if (f.version == version) return f.sql;
  return {};
}

}  // namespace

std::vector<shell::sql::Migration> local_db_migrations() {
  std::vector<shell::sql::Migration> list;
  list.reserve(std::size(kDescriptions));
  // The views are copied into strings, so callers may change or extend their list without touching
  // the tables.
  for (const auto& d : kDescriptions)
    list.push_back(
        {d.version, std::string(d.description), std::string(sql_of(d.version)), shell::sql::MigrationKind::up});
  return list;
}

}  // namespace quilvane
