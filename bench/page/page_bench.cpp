// Figures measured from the page, through the real bridge of the program under WebKitWebDriver:
//   SQL: the first page of 50 memo rows by display time from a 100,000-row mirror (200 calls),
//        beside one bare round trip ("ios_system_version") plus the same query through the SQLite
//        C API on the same file, measured in the same run;
//   HTTP: 40 MB streamed from a loopback server into the page through the HTTP plugin (MB/s), and
//        how long a server-sent event takes from the server's write to the page's handler.
// Run under a display (xvfb-run). Prints medians and ratios; exits 0 whatever the figures.
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "driven_page.hpp"
#include "shell/core/testing/loopback_http.hpp"

namespace {

using nlohmann::json;

// Used only in the printed heading; the real number comes from `kFill`, whose recursion runs from
// 0 to 99999. Change both together.
constexpr int kRows = 100'000;
// Keep this a multiple of ten: the page script splits it into batches of ten, so 200 calls give 20
// batch averages, and the median is taken over those.
constexpr int kCalls = 200;
constexpr std::size_t kStreamBytes = 40'000'000;
constexpr std::size_t kPiece = 1 << 20;
constexpr int kEvents = 20;

// Shared by the page script and `c_api_median`, so both time the same statement. Its four
// placeholders are creator, state, limit and offset, and both sides bind them in that order.
// `kFill` sets neither state, parent nor sync_status, so the rows match only through the table's
// defaults; the script's check for 51 rows catches a mismatch.
constexpr const char* kFirstPage =
    "SELECT name, state, creator, create_time, update_time, display_time, content, visibility, pinned, tags, "
    "parent, snippet, payload, sync_status, base_update_time, local_update_time, deleted_at FROM memo "
    "WHERE creator = ? AND sync_status != 'deleted' AND state = ? AND (parent IS NULL OR parent = '') "
    "ORDER BY display_time DESC, name DESC LIMIT ? OFFSET ?";

// The rows of the SQL benchmark of the plugin alone, written by one statement from the page.
constexpr const char* kFill =
    "INSERT INTO memo (name, creator, create_time, update_time, display_time, content, snippet, tags) "
    "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 99999), "
    "r(i, t, c) AS (SELECT i, 1700000000 + i * 37 % 9000000, 'Memo ' || i || "
    "': a line of text with #work and a [link](https://example.com).' FROM n) "
    "SELECT 'rarid/' || (1000000 + i), 'users/1', t, t, t, c, substr(c, 1, 40), '[\"work\",\"ideas\"]' FROM r";

// performance.now() is coarse in the web view, so each figure is a batch of ten calls divided by ten.
const char* const kSqlLoop = R"(
  const done = arguments[arguments.length - 1];
  const [count, db, fill, query] = arguments;
  const invoke = window.shellBridge.invoke;
  const median = (v) => v.sort((a, b) => a - b)[Math.floor(v.length / 2)];
  const timed = async (call) => {
    const batches = [];
    for (let b = 0; b < count / 10; ++b) {
      const t = performance.now();
      for (let i = 0; i < 10; ++i) await call();
      batches.push((performance.now() - t) / 10);
    }
    return median(batches);
  };
  (async () => {
    await invoke("plugin:sql|load", { db });
    await invoke("plugin:sql|execute", { db, query: fill, values: [] });
    const values = ["users/1", "NORMAL", 51, 0];
    const rows = await invoke("plugin:sql|select", { db, query, values });
    if (rows.length !== 51) throw new Error("select answered " + rows.length + " rows");
    for (let i = 0; i < 20; ++i) await invoke("plugin:sql|select", { db, query, values });
    const page = await timed(() => invoke("plugin:sql|select", { db, query, values }));
    const one = await timed(() => invoke("plugin:sql|select", { db, query: "SELECT 1", values: [] }));
    const trip = await timed(() => invoke("ios_system_version"));
    done({ page, one, trip });
  })().catch((e) => done({ error: String(e && (e.message || e)) }));)";

// Reads one response body as the page's own fetch does: the plugin hands it to a request of our
// scheme, whose stream yields the bytes; `onPiece(bytes)` runs per piece.
const char* const kReadBody = R"(
  const readBody = async (url, onPiece) => {
    const invoke = window.shellBridge.invoke;
    const rid = await invoke("plugin:http|fetch", { method: "GET", url, headers: [] });
    await invoke("plugin:http|fetch_send", { rid });
    const channel = crypto.randomUUID();
    const ended = invoke("plugin:http|fetch_read_body", { rid, channel });
    const reader = (await fetch("/_body/" + channel, { cache: "no-store" })).body.getReader();
    for (let piece = await reader.read(); !piece.done; piece = await reader.read()) onPiece(piece.value);
    await ended;
  };)";

// Needs `readBody`, so it is sent with `kReadBody` joined in front. The clock starts before the
// plugin's fetch call, so the time covers setting up the request as well as moving the bytes. A
// failure is answered as an object with an "error" key, which `failed` looks for.
const char* const kStream = R"(
  const done = arguments[arguments.length - 1];
  (async () => {
    let bytes = 0, pieces = 0;
    const t = performance.now();
    await readBody(arguments[0], (piece) => { bytes += piece.length; pieces += 1; });
    done({ bytes, pieces, ms: performance.now() - t });
  })().catch((e) => done({ error: String(e && (e.message || e)) }));)";

// Also needs `kReadBody` in front. `timeOrigin` plus `now()` is milliseconds since the Unix epoch;
// times 1000 it is in the microseconds the server stamps. A stamp of 1,000,000 read at 1,003,500
// gives 3500 / 1000 = 3.5 ms. The time is taken once per piece, before decoding, so events that
// arrive together share it.
const char* const kEventDelays = R"(
  const done = arguments[arguments.length - 1];
  (async () => {
    const delays = [];
    const text = new TextDecoder();
    await readBody(arguments[0], (piece) => {
      const now = (performance.timeOrigin + performance.now()) * 1000;
      for (const m of text.decode(piece).matchAll(/data: (\d+)/g)) delays.push((now - Number(m[1])) / 1000);
    });
    done({ delays });
  })().catch((e) => done({ error: String(e && (e.message || e)) }));)";

// The reference for the SQL figure: the same query with no bridge in between. Answers the median
// in milliseconds, or -1 when the file cannot be opened or a run yields no data.
double c_api_median(const std::string& file) {
  sqlite3* db = nullptr;
  // Read-only, because the program under test is still running and this is its own database.
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return -1;
  std::vector<double> ms;
  for (int i = 0; i < kCalls; ++i) {
    // Preparing, binding and finalizing fall inside the timed part, so each call bears the whole
    // cost of a query sent as text.
    const auto t0 = std::chrono::steady_clock::now();
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, kFirstPage, -1, &s, nullptr);
    sqlite3_bind_text(s, 1, "users/1", -1, SQLITE_STATIC);
    sqlite3_bind_text(s, 2, "NORMAL", -1, SQLITE_STATIC);
    // The same values as in the page script: a limit of 51, one more than the page of 50, and
    // offset 0.
    sqlite3_bind_int(s, 3, 51);
    sqlite3_bind_int(s, 4, 0);
    std::size_t sum = 0;
    // Asking for the byte length makes SQLite produce each column's value, with numbers converted
    // to text, so the loop does more than step over rows. The sum then shows whether anything was
    // read.
    while (sqlite3_step(s) == SQLITE_ROW)
      for (int c = 0; c < sqlite3_column_count(s); ++c) sum += static_cast<std::size_t>(sqlite3_column_bytes(s, c));
    sqlite3_finalize(s);
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    if (sum == 0) return -1;
  }
  sqlite3_close(db);
  std::sort(ms.begin(), ms.end());
  // Index 100 of 200 sorted values, the upper of the two middle ones; the page script's median
  // picks by the same rule.
  return ms[ms.size() / 2];
}

void serve(const shell::testing::ServerRequest& req, shell::testing::ServerConnection& conn) {
  if (req.target == "/bulk") {
    const std::string piece(kPiece, 'q');
    if (!conn.begin_chunked(200, {{"Content-Type", "application/octet-stream"}})) return;
    // 38 full pieces make 39,845,888 bytes, and the last is cut to 154,112 to reach exactly
    // 40,000,000.
    for (std::size_t sent = 0; sent < kStreamBytes; sent += kPiece)
      if (!conn.chunk(std::string_view(piece).substr(0, std::min(kPiece, kStreamBytes - sent)))) return;
    conn.end_chunks();
  } else if (req.target == "/events") {
    if (!conn.begin_chunked(200, {{"Content-Type", "text/event-stream"}})) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the page starts reading meanwhile
    for (int i = 0; i < kEvents; ++i) {
      // The wall clock, since the page compares the stamp with its own time since the epoch. A
      // steady clock has no origin the page could relate to.
      const auto us =
          std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
              .count();
      if (!conn.chunk("data: " + std::to_string(us) + "\n\n")) return;
      // Spacing the events lets each arrive on its own; the 20 of them take about a second.
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    conn.end_chunks();
  } else {
    conn.respond(404, {}, "");
  }
}

// Covers both ways a script can fail: the driver reports an error, or the script itself answers an
// object with "error". True means the reason has been printed and the caller should stop.
bool failed(const char* step, const e2e::Outcome<json>& r) {
  if (r && !r->contains("error")) return false;
  std::fprintf(stderr, "page bench: %s: %s\n", step, r ? (*r)["error"].dump().c_str() : r.error().c_str());
  return true;
}

}  // namespace

int main() {
  if (!std::getenv("DISPLAY")) return std::fprintf(stderr, "page bench: no display (run under xvfb-run)\n"), 1;
  // Declared before the page, so it is destroyed after it and the server outlasts the page that
  // uses it.
  shell::testing::LoopbackServer server(serve);
  bench::DrivenPage page;
  if (auto opened = page.open(QUILVANE_PATH, "window.shellBridge !== undefined"); !opened)
    return std::fprintf(stderr, "page bench: %s\n", opened.error().c_str()), 1;
  auto& driver = page.driver();

  const auto sql = driver.execute_async(kSqlLoop, json::array({kCalls, "sqlite:quilvane-local.db", kFill, kFirstPage}));
  if (failed("sql", sql)) return 1;
  // Must follow the SQL script, which has the program load the database and fill it. The path lies
  // in the temporary home, so it is valid only while `page` lives.
  const double c_api = c_api_median((page.home() / "data" / "com.quilvane.desktop" / "quilvane-local.db").string());
  const double through = (*sql)["page"], one = (*sql)["one"], trip = (*sql)["trip"];
  std::printf("SQL first page of 50 from %d rows, median of %d calls:\n", kRows, kCalls);
  std::printf("  through the bridge        %7.3f ms   (target 5 ms)\n", through);
  std::printf("  bare round trip           %7.3f ms\n", trip);
  std::printf("  \"SELECT 1\" (bridge, task) %7.3f ms\n", one);
  // The ratio below compares the bridged query with the sum of its two parts. With 3 ms through
  // the bridge, a 1 ms round trip and 1 ms in the C API, it is 3 / (1 + 1) = 1.5.
  std::printf("  SQLite C API, same file   %7.3f ms\n", c_api);
  std::printf("  ratio                     %7.2f     (bridge / (round trip + C API), target 1.5)\n",
              through / (trip + c_api));

  const auto streamed = driver.execute_async(std::string(kReadBody) + kStream, json::array({server.url("/bulk")}));
  if (failed("stream", streamed)) return 1;
  const double bytes = (*streamed)["bytes"], ms = (*streamed)["ms"];
  // Bytes / 1000 / ms equals MB/s: 40,000,000 bytes in 400 ms give 40,000 / 400 = 100.
  std::printf("HTTP body into the page: %.0f MB in %.0f ms (%d pieces), %.1f MB/s   (target 200 MB/s)\n", bytes / 1e6,
              ms, (*streamed)["pieces"].get<int>(), bytes / 1e3 / ms);

  const auto events = driver.execute_async(std::string(kReadBody) + kEventDelays, json::array({server.url("/events")}));
  if (failed("events", events)) return 1;
  std::vector<double> delays = (*events)["delays"];
  // The median and `back()` below need at least one element.
  if (delays.empty()) return std::fprintf(stderr, "page bench: no event arrived\n"), 1;
  std::sort(delays.begin(), delays.end());
  std::printf(
      "server-sent event, server write to page handler: median %.2f ms, worst %.2f ms of %zu   (target 20 ms)\n",
      delays[delays.size() / 2], delays.back(), delays.size());
  return 0;
}
