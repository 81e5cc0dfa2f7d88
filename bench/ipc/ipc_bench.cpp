// Message round trips of the program against the reference shell, both driven through
// WebKitWebDriver and measured alternately in one run, since these machines are shared and noisy.
//   small: 5,000 sequential commands answered on the main thread; in the program through the
//          bridge and the full router (invoke key, origin check, argument check, dispatch),
//          in the reference through its bare "bare" message handler, which echoes the text back
//   1 MiB: base64 text of 768 KiB, the form of an upload chunk; in the program
//          `attachment_upload_chunk` for an upload that is not open (carried, checked, looked up,
//          refused before decoding) and into an open upload (decoded and written to its staging
//          file); in the reference the same text through "bare", which sends it back
// Run under a display (xvfb-run). Prints medians and ratios; exits 0 whatever the figures.

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "driven_page.hpp"

namespace {

constexpr int kSmallCalls = 5000;
constexpr int kChunkCalls = 32;
constexpr double kChunkMB = 1048576 / 1e6;  // 1 MiB of base64 text

// Runs `count` sequential sends after a short warm-up; answers the elapsed milliseconds.
// `before` may prepare a value `ctx` that `send(ctx)` uses and `after(ctx)` releases.
std::string timed_loop(const std::string& send, const std::string& before = "async () => null",
                       const std::string& after = "async () => {}") {
  return "const done = arguments[arguments.length - 1];\n"
         "const count = arguments[0];\n"
         "const send = " +
         send +
         ";\n"
         "(async () => {\n"
         "  const ctx = await (" +
         before +
         ")();\n"
         "  for (let i = 0; i < 20; ++i) await send(ctx);\n"
         "  const t0 = performance.now();\n"
         "  for (let i = 0; i < count; ++i) await send(ctx);\n"
         "  const ms = performance.now() - t0;\n"
         "  await (" +
         after +
         ")(ctx);\n"
         "  done(ms);\n"
         "})().catch(e => done({error: String(e && (e.message || e))}));";
}

// 768 KiB of random bytes as base64: 1 MiB of text, kept on the page for the loops.
const char* const kMakeChunk = R"(
  const bytes = new Uint8Array(786432);
  for (let i = 0; i < bytes.length; i += 65536) crypto.getRandomValues(bytes.subarray(i, i + 65536));
  let binary = "";
  for (let i = 0; i < bytes.length; i += 8192) binary += String.fromCharCode(...bytes.subarray(i, i + 8192));
  window.benchChunk = btoa(binary);
  return window.benchChunk.length;)";

struct Loop {
  std::string label;
  std::string script;
  int count = 0;
  double mb_per_call = 0;       // 0 for the small commands
  std::vector<double> ms = {};  // one figure per round
};

Loop small(std::string label, const std::string& send) {
  return {.label = std::move(label), .script = timed_loop(send), .count = kSmallCalls};
}

Loop chunk(std::string label, const std::string& send, const std::string& before = "async () => null",
           const std::string& after = "async () => {}") {
  return {.label = std::move(label),
          .script = timed_loop(send, before, after),
          .count = kChunkCalls,
          .mb_per_call = kChunkMB};
}

struct Program {
  std::string name;
  std::string binary;
  std::string ready;  // truthy once the page can send
  std::string check;  // an async body that settles `done` with "ok" when a send works as measured
  std::vector<Loop> loops;
  std::unique_ptr<bench::DrivenPage> page = std::make_unique<bench::DrivenPage>();
};

const std::string kBare = "window.webkit.messageHandlers.bare";

Program reference() {
  return {.name = "reference",
          .binary = REFERENCE_PATH,
          .ready = "true",
          .check = "Promise.all([" + kBare + ".postMessage(\"ios_system_version\"), " + kBare +
                   ".postMessage(window.benchChunk)]).then(([a, b]) => done(a === \"ios_system_version\" && "
                   "b === window.benchChunk ? \"ok\" : \"wrong echo\"));",
          .loops = {small("bare handler, small text", "() => " + kBare + ".postMessage(\"ios_system_version\")"),
                    chunk("bare handler, 1 MiB echoed back", "() => " + kBare + ".postMessage(window.benchChunk)")}};
}

Program quilvane() {
  const std::string send_chunk =
      "(id) => window.shellBridge.invoke(\"attachment_upload_chunk\", "
      "{uploadId: id, data: window.benchChunk})";
  return {.name = "quilvane",
          .binary = QUILVANE_PATH,
          .ready = "window.shellBridge !== undefined",
          .check = R"((async () => {
               const version = await window.shellBridge.invoke("ios_system_version");
               const refused = await window.shellBridge.invoke("attachment_upload_chunk",
                   {uploadId: "not-open", data: window.benchChunk}).then(() => "accepted", e => e);
               done(version === "" && refused === "unknown upload" ? "ok" : JSON.stringify([version, refused]));
             })().catch(e => done(String(e)));)",
          .loops = {
              small("ios_system_version through the router", "() => window.shellBridge.invoke(\"ios_system_version\")"),
              chunk("attachment_upload_chunk, upload not open",
                    "() => (" + send_chunk +
                        ")(\"not-open\").then(() => { throw new Error(\"accepted\"); }, "
                        "e => { if (e !== \"unknown upload\") throw new Error(String(e)); })"),
              chunk("attachment_upload_chunk into an open upload", send_chunk,
                    "() => window.shellBridge.invoke(\"attachment_upload_begin\")",
                    "(id) => window.shellBridge.invoke(\"attachment_upload_abort\", {uploadId: id})")}};
}

e2e::Outcome<void> open(Program& p) {
  if (auto opened = p.page->open(p.binary, p.ready); !opened) return opened;
  auto& driver = p.page->driver();
  if (auto r = driver.execute(kMakeChunk); !r || *r != 1048576)
    return std::unexpected("making the 1 MiB text: " + (r ? r->dump() : r.error()));
  auto checked = driver.execute_async("const done = arguments[arguments.length - 1];\n" + p.check);
  if (!checked) return std::unexpected(checked.error());
  if (*checked != "ok") return std::unexpected("a send did not work as measured: " + checked->dump());
  return {};
}

e2e::Outcome<void> measure(Program& p) {
  for (auto& loop : p.loops) {
    auto r = p.page->driver().execute_async(loop.script, nlohmann::json::array({loop.count}));
    if (!r) return std::unexpected(loop.label + ": " + r.error());
    if (!r->is_number()) return std::unexpected(loop.label + ": " + r->dump());
    loop.ms.push_back(r->get<double>());
  }
  return {};
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

double per_call_ms(const Loop& l) { return median(l.ms) / l.count; }
double mb_per_s(const Loop& l) { return l.mb_per_call * 1000 / per_call_ms(l); }

void close(Program& p) { p.page.reset(); }

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 5;
  if (!std::getenv("DISPLAY")) {
    std::fprintf(stderr, "ipc bench: no display (run under xvfb-run)\n");
    return 1;
  }
  std::array<Program, 2> programs{reference(), quilvane()};
  for (auto& p : programs) {
    if (auto opened = open(p); !opened) {
      std::fprintf(stderr, "ipc bench: %s: %s\n", p.name.c_str(), opened.error().c_str());
      for (auto& q : programs) close(q);
      return 1;
    }
  }
  for (int i = 0; i < rounds; ++i) {
    for (auto& p : programs) {
      if (auto m = measure(p); !m) {
        std::fprintf(stderr, "ipc bench: %s: %s\n", p.name.c_str(), m.error().c_str());
        for (auto& q : programs) close(q);
        return 1;
      }
    }
  }
  for (auto& p : programs) close(p);

  const Loop& bare_small = programs[0].loops[0];
  const Loop& bare_chunk = programs[0].loops[1];
  std::printf("round trips, median of %d rounds, %d sequential calls each:\n", rounds, kSmallCalls);
  std::printf("  reference %-45s %.3f ms\n", bare_small.label.c_str(), per_call_ms(bare_small));
  for (const auto& l : programs[1].loops)
    if (l.mb_per_call == 0)
      std::printf("  quilvane  %-45s %.3f ms, ratio %.2f\n", l.label.c_str(), per_call_ms(l),
                  per_call_ms(l) / per_call_ms(bare_small));
  std::printf("1 MiB of base64 text, median of %d rounds, %d sequential calls each:\n", rounds, kChunkCalls);
  std::printf("  reference %-45s %.2f ms, %.0f MB/s\n", bare_chunk.label.c_str(), per_call_ms(bare_chunk),
              mb_per_s(bare_chunk));
  for (const auto& l : programs[1].loops)
    if (l.mb_per_call > 0)
      std::printf("  quilvane  %-45s %.2f ms, %.0f MB/s, ratio %.2f\n", l.label.c_str(), per_call_ms(l), mb_per_s(l),
                  per_call_ms(l) / per_call_ms(bare_chunk));
  return 0;
}
