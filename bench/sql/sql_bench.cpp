// First page of 50 rarid ordered by display time from a 100,000-row mirror: through the SQL plugin
// (the command as a page calls it, minus the bridge) against one bare round trip of a task command
// that answers at once plus the same statement through the SQLite C API on the same file. Prints the
// ratio of the medians.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <string>

#include "shell/fake/fake_app.hpp"
#include "shell/plugins/sql/sql_plugin.hpp"
#include "src/lib/migrations/migrations.hpp"

namespace {

using nlohmann::json;

constexpr int kRows = 100'000;
// Both select benchmarks bind kPage + 1 as the limit and expect exactly that many rows back, so a
// complete answer here is 51 rows, not 50.
constexpr int kPage = 50;
// The four placeholders are creator, state, limit and offset, in that order. Both paths run this
// one text, so the ratio compares equal work; changing the order means changing the JSON values
// and the C API binds together.
constexpr const char* kFirstPage =
    "SELECT name, state, creator, create_time, update_time, display_time, content, visibility, pinned, tags, "
    "parent, snippet, payload, sync_status, base_update_time, local_update_time, deleted_at FROM memo "
    "WHERE creator = ? AND sync_status != 'deleted' AND state = ? AND (parent IS NULL OR parent = '') "
    "ORDER BY display_time DESC, name DESC LIMIT ? OFFSET ?";

// Benchmark functions receive only their State, so they reach the app and the raw connection
// through these globals. main sets both before it runs the benchmarks.
shell::FakeApp* g_app = nullptr;
sqlite3* g_db = nullptr;

// Needs the memo table to exist already. A single transaction holds all the inserts, since a
// commit for each row would make the filling far slower. Columns left out, such as state and
// sync_status, take the table's defaults, and the page query finds these rows only if those
// defaults pass its filter.
void fill(sqlite3* db) {
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db,
                     "INSERT INTO memo (name, creator, create_time, update_time, display_time, content, snippet, tags) "
                     "VALUES (?, 'users/1', ?, ?, ?, ?, ?, '[\"work\",\"ideas\"]')",
                     -1, &s, nullptr);
  for (int i = 0; i < kRows; ++i) {
    const std::string name = "rarid/" + std::to_string(1'000'000 + i);
    const std::string content =
        "Memo " + std::to_string(i) + ": a line of text with #work and a [link](https://example.com).";
    // The multiplication and remainder come before the addition. The largest product is 99,999 *
    // 37 = 3,699,963, below 9,000,000, so the times never wrap or repeat: they rise with i, and
    // the first page is the last 51 rows inserted, from rarid/1099999 down to rarid/1099949.
    const std::int64_t t = 1'700'000'000 + static_cast<std::int64_t>(i) * 37 % 9'000'000;
    sqlite3_bind_text(s, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(s, 2, t);
    sqlite3_bind_int64(s, 3, t);
    sqlite3_bind_int64(s, 4, t);
    sqlite3_bind_text(s, 5, content.c_str(), -1, SQLITE_TRANSIENT);
    // The length of 40 is in bytes, so the snippet is a prefix of the content. The text is plain
    // ASCII, so the cut can't split a character.
    sqlite3_bind_text(s, 6, content.c_str(), 40, SQLITE_TRANSIENT);
    sqlite3_step(s);
    sqlite3_reset(s);
  }
  sqlite3_finalize(s);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

// A task command that answers at once: the cost of one call through the router without any work.
struct EchoPlugin : shell::Plugin {
  std::string_view name() const override { return "echo"; }
  void init(shell::PluginContext& ctx) override {
    ctx.task("ping", [](shell::Call, shell::AppHandle&, shell::Responder done) { done.resolve(nullptr); });
  }
};

void BM_BareRoundTrip(benchmark::State& state) {
  for (auto _ : state) {
    auto answer = g_app->call("plugin:echo|ping", json::object());
    if (!answer) state.SkipWithError("ping failed");
  }
}

void BM_FirstPageThroughPlugin(benchmark::State& state) {
  // Built once outside the loop, so the time of making the arguments is not counted.
  const json args = {
      {"db", quilvane::kLocalDbUrl}, {"query", kFirstPage}, {"values", {"users/1", "NORMAL", kPage + 1, 0}}};
  for (auto _ : state) {
    auto rows = g_app->call("plugin:sql|select", args);
    if (!rows || rows->size() != kPage + 1) state.SkipWithError("select failed");
    benchmark::DoNotOptimize(rows);
  }
}

// Preparing, binding and finalizing stay inside the timed loop, so each iteration also pays for
// compiling the statement. Every column is read as text, which makes SQLite fetch each value and
// convert the integers, instead of only stepping over the rows.
void BM_FirstPageThroughCApi(benchmark::State& state) {
  for (auto _ : state) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(g_db, kFirstPage, -1, &s, nullptr);
    sqlite3_bind_text(s, 1, "users/1", -1, SQLITE_STATIC);
    sqlite3_bind_text(s, 2, "NORMAL", -1, SQLITE_STATIC);
    sqlite3_bind_int(s, 3, kPage + 1);
    sqlite3_bind_int(s, 4, 0);
    int rows = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
      for (int c = 0; c < sqlite3_column_count(s); ++c) benchmark::DoNotOptimize(sqlite3_column_text(s, c));
      ++rows;
    }
    sqlite3_finalize(s);
    if (rows != kPage + 1) state.SkipWithError("query failed");
  }
}

BENCHMARK(BM_BareRoundTrip)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_FirstPageThroughPlugin)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_FirstPageThroughCApi)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

// Keeps the medians to print their ratio after the run.
class MedianReporter : public benchmark::ConsoleReporter {
 public:
  // Only the median aggregate of the ten repetitions is kept. The key is the bare function name,
  // without the suffix for repetitions, which is what main looks up. The adjusted time is in the
  // benchmark's own unit, here microseconds.
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& r : runs)
      if (r.aggregate_name == "median") medians[r.run_name.function_name] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> medians;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  shell::FakeApp app;
  if (!app.add_plugin(
          std::make_unique<shell::sql::SqlPlugin>(std::string(quilvane::kLocalDbUrl), quilvane::local_db_migrations())))
    return 1;
  if (!app.add_plugin(std::make_unique<EchoPlugin>())) return 1;
  app.allow("plugin:echo|ping");
  for (const char* c : {"load", "select", "close"}) app.allow(std::string("plugin:sql|") + c);
  // This has to come before fill: nothing else in main prepares the database file that the second
  // connection opens and writes to.
  if (auto loaded = app.call("plugin:sql|load", {{"db", quilvane::kLocalDbUrl}}); !loaded) {
    std::fprintf(stderr, "load: %s\n", loaded.error().value.dump().c_str());
    return 1;
  }
  const auto file = app.folders().app_data / "quilvane-local.db";
  if (sqlite3_open(file.c_str(), &g_db) != SQLITE_OK) return 1;
  fill(g_db);
  g_app = &app;

  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double plugin = reporter.medians["BM_FirstPageThroughPlugin"];
  const double bare = reporter.medians["BM_FirstPageThroughCApi"];
  const double trip = reporter.medians["BM_BareRoundTrip"];
  // Looking up a benchmark that did not run, for example one left out by a filter, yields 0, so
  // this test also prevents a division by zero. With plugin 300, trip 50 and C API 200, the ratios
  // are 300 / 250 = 1.20 and 300 / 200 = 1.50.
  if (plugin > 0 && bare > 0 && trip > 0)
    std::printf(
        "first page of %d from %d rows: plugin %.1f us; bare round trip %.1f us + C API %.1f us; "
        "ratio %.2fx (C API alone %.2fx)\n",
        kPage, kRows, plugin, trip, bare, plugin / (trip + bare), plugin / bare);
  sqlite3_close(g_db);
  app.call("plugin:sql|close", {{"db", quilvane::kLocalDbUrl}});
  benchmark::Shutdown();
  return 0;
}
