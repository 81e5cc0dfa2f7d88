// Live transcription in the real program under WebKitWebDriver, signed in to a service double of
// its own and dictating in the home composer from a PulseAudio microphone that hears espeak-ng:
//   delay: from a PCM frame leaving for the live socket (its message to the shell) to the frame
//          that paints the partial the double answers it with (one word per frame), beside a bare
//          echo round trip of a frame of the same size through the same WebSocket plugin to the
//          double's "/__echo", measured in the same run (medians, ratio);
//   processor time of the program's UI process and its web processes while recording, beside idle
//          (ms of processor time per second), and the web processes' busiest threads while recording.
// Run under a display and a session bus (see tools/bench.sh). Prints figures; exits 0 whatever they are.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "service_double.hpp"
#include "sign_in_script.hpp"
#include "speaking_microphone.hpp"
#include "webdriver.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using namespace std::chrono_literals;

constexpr int kWords = 900;  // more words than frames in one recording: every frame is answered
constexpr auto kWarmUp = 3s;
constexpr auto kMeasured = 10s;
constexpr int kEchoes = 100;
constexpr int kSkippedFrames = 10;  // the first frames meet a page still starting its audio

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "voice_bench: %s\n", what.c_str());
  std::exit(1);
}

template <class T>
T must(e2e::Outcome<T> outcome, const char* step) {
  if (!outcome) fail(std::string(step) + ": " + outcome.error());
  return std::move(*outcome);
}
void must(e2e::Outcome<void> outcome, const char* step) {
  if (!outcome) fail(std::string(step) + ": " + outcome.error());
}

json run(e2e::WebDriver& driver, const std::string& body, const char* step, json args = json::array()) {
  auto answer =
      must(driver.execute_async("const done = arguments[arguments.length - 1];\n" + body, std::move(args)), step);
  if (answer.is_object() && answer.contains("error")) fail(std::string(step) + ": " + answer["error"].dump());
  return answer;
}

// Processor time, in milliseconds, of the program's UI process and of its web processes (and of
// the web processes' threads by name): every process whose HOME is the bench's home, by what it runs.
struct Cpu {
  double ui = 0;
  double web = 0;
  std::map<std::string, double> web_threads;
};

std::string read_all(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// User and system time of a process or thread, in clock ticks, from its stat file.
double ticks_of(const fs::path& stat_file) {
  const std::string stat = read_all(stat_file);
  const auto close = stat.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream fields(stat.substr(close + 2));
  std::string field;
  double ticks = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i)
    if (i == 14 || i == 15) ticks += std::stod(field);
  return ticks;
}

std::string name_of(const fs::path& dir) {
  std::string comm = read_all(dir / "comm");
  if (!comm.empty() && comm.back() == '\n') comm.pop_back();
  return comm;
}

Cpu cpu_of(const fs::path& home) {
  const std::string marker = "HOME=" + home.string();
  const double tick_ms = 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
  Cpu cpu;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator("/proc", ec)) {
    std::istringstream env(read_all(entry.path() / "environ"));
    bool ours = false;
    for (std::string variable; std::getline(env, variable, '\0');) ours = ours || variable == marker;
    if (!ours) continue;
    const double ms = ticks_of(entry.path() / "stat") * tick_ms;
    std::error_code exe_ec;
    if (fs::read_symlink(entry.path() / "exe", exe_ec) == fs::path(QUILVANE_PATH)) {
      cpu.ui += ms;
    } else if (name_of(entry.path()).starts_with("WebKitWebProces")) {
      cpu.web += ms;
      for (const auto& task : fs::directory_iterator(entry.path() / "task", ec))
        cpu.web_threads[name_of(task.path())] += ticks_of(task.path() / "stat") * tick_ms;
    }
  }
  return cpu;
}

// Processor time per second of wall time over `span`, nothing driven meanwhile.
Cpu cpu_rate(const fs::path& home, std::chrono::seconds span) {
  const Cpu before = cpu_of(home);
  const auto t0 = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(span);
  const Cpu after = cpu_of(home);
  const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  Cpu rate{(after.ui - before.ui) / s, (after.web - before.web) / s, {}};
  for (const auto& [name, ms] : after.web_threads) {
    const auto earlier = before.web_threads.find(name);
    rate.web_threads[name] = (ms - (earlier == before.web_threads.end() ? 0 : earlier->second)) / s;
  }
  return rate;
}

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}
double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

// Notes when each live frame leaves for the shell (the bridge's message for a binary WebSocket
// send) and when the partial of k words is first drawn (the animation frame after the live text changed).
const char* const kWatch = R"js(
  const proto = Object.getPrototypeOf(window.webkit.messageHandlers.shellInvoke);
  const post = proto.postMessage;
  const bench = (window.__voiceBench = { sends: [], paints: {} });
  proto.postMessage = function (message) {
    if (typeof message === "string" && message.startsWith('{"cmd":"plugin:websocket|send"') && message.includes('"type":"Binary"'))
      bench.sends.push(performance.now());
    return post.call(this, message);
  };
  new MutationObserver(() => {
    const live = document.querySelector("[data-testid=dictation-live]");
    const words = live && live.textContent.match(/\bw\d+\b/g);
    if (!words || bench.paints[words.length] !== undefined) return;
    const k = words.length;
    bench.paints[k] = -1;
    requestAnimationFrame(() => { bench.paints[k] = performance.now(); });
  }).observe(document.body, { subtree: true, childList: true, characterData: true });
  const until = Date.now() + 60000;
  const look = () => {
    const button = document.querySelector(".voice-dictation-button");
    if (button) { button.click(); done(true); } else if (Date.now() > until) done({ error: "no dictation button" }); else setTimeout(look, 50);
  };
  look();)js";

const char* const kStop = R"js(
  const until = Date.now() + 60000;
  document.querySelector(".voice-dictation-button").click();
  const look = () => {
    const file = [...document.querySelectorAll(".memo-composer *")].find((e) => /^voice-.*\.wav$/.test(e.textContent ?? ""));
    if (file) done({ sends: window.__voiceBench.sends, paints: window.__voiceBench.paints });
    else if (Date.now() > until) done({ error: "the recording never reached the composer" });
    else setTimeout(look, 50);
  };
  look();)js";

const char* const kEcho = R"js(
  const [url, count] = arguments;
  (async () => {
    const invoke = window.shellBridge.invoke;
    const channel = crypto.randomUUID();
    let next = () => {};
    await window.shellApi.event.listen(`channel:${channel}`, ({ payload }) => { if (payload.type === "Binary") next(); });
    const id = await invoke("plugin:websocket|connect", { url, channel });
    const frame = Array.from({ length: 3200 }, (_, i) => (i * 7) & 0xff);
    const trips = [];
    for (let i = 0; i < count; ++i) {
      const back = new Promise((resolve) => (next = resolve));
      const t = performance.now();
      await invoke("plugin:websocket|send", { id, message: { type: "Binary", data: frame } });
      await back;
      trips.push(performance.now() - t);
    }
    await invoke("plugin:websocket|send", { id, message: { type: "Close", data: { code: 1000, reason: "" } } });
    return trips;
  })().then(done, (e) => done({ error: String(e) }));)js";

}  // namespace

int main() {
  char pattern[] = "/tmp/quilvane-voice-bench-XXXXXX";
  if (!mkdtemp(pattern)) fail("mkdtemp failed");
  const fs::path home = pattern;
  {
    e2e::SpeakingMicrophone microphone;
    must(microphone.start(home), "microphone");
    auto service = must(e2e::ServiceDouble::start(), "service double");
    std::string words;
    for (int i = 1; i <= kWords; ++i) words += (i > 1 ? " w" : "w") + std::to_string(i);
    must(service.control("speech", {{"text", words}, {"framesPerWord", 1}}), "speech script");
    auto driver = must(e2e::WebDriver::start(home, {{"QUILVANE_API_BASE_URL", service.url()},
                                                    {"QUILVANE_UPDATE_BASE_URL", service.update_url()}}),
                       "driver");
    must(driver.new_session(QUILVANE_PATH), "session");
    if (run(driver, e2e::password_sign_in_script("alice", "alice-test-password"), "sign-in") != "signed in")
      fail("sign-in did not end signed in");
    std::this_thread::sleep_for(kWarmUp);  // the home page settles
    const Cpu idle = cpu_rate(home, kMeasured);

    run(driver, kWatch, "start dictating");
    std::this_thread::sleep_for(kWarmUp);
    const Cpu recording = cpu_rate(home, kMeasured);
    const json marks = run(driver, kStop, "stop dictating");

    std::vector<double> delays;
    const auto& sends = marks["sends"];
    for (const auto& [key, painted] : marks["paints"].items()) {
      const int k = std::stoi(key);
      if (k <= kSkippedFrames || k > static_cast<int>(sends.size()) || painted.get<double>() < 0) continue;
      delays.push_back(painted.get<double>() - sends[k - 1].get<double>());
    }
    if (delays.empty()) fail("no partial was painted: " + marks.dump().substr(0, 400));

    std::string echo_url = service.url();
    echo_url.replace(0, echo_url.find(':'), "ws");
    const json echo = run(driver, kEcho, "echo", json::array({echo_url + "/__echo", kEchoes}));
    if (!echo.is_array()) fail("echo: " + echo.dump());
    std::vector<double> round_trips;
    for (const auto& t : echo) round_trips.push_back(t.get<double>());

    const double delay = median(delays), trip = median(round_trips);
    std::printf(
        "live transcript delay, frame sent to partial painted: median %.1f ms, p90 %.1f ms (%zu of %zu frames)\n",
        delay, percentile(delays, 0.9), delays.size(), sends.size());
    std::printf("bare echo round trip of a %d-byte frame through the plugin: median %.1f ms, p90 %.1f ms (%d)\n", 3200,
                trip, percentile(round_trips, 0.9), kEchoes);
    std::printf("ratio delay / echo: %.2f\n", trip > 0 ? delay / trip : 0.0);
    std::printf(
        "processor time, ms per s: UI process idle %.1f, recording %.1f; web processes idle %.1f, recording %.1f\n",
        idle.ui, recording.ui, idle.web, recording.web);
    std::vector<std::pair<double, std::string>> busiest;
    for (const auto& [name, ms] : recording.web_threads) busiest.emplace_back(ms, name);
    std::sort(busiest.rbegin(), busiest.rend());
    std::printf("busiest web-process threads while recording, ms per s:");
    for (std::size_t i = 0; i < std::min<std::size_t>(6, busiest.size()); ++i)
      std::printf(" %s %.1f;", busiest[i].second.c_str(), busiest[i].first);
    std::printf("\n");
  }
  std::error_code ec;
  fs::remove_all(home, ec);
  return 0;
}
