// Reminder hand-overs measured from the page, through the real bridge of the program under
// WebKitWebDriver: 200 `sync_reminders` calls of 64 reminders each, beside 200 `capabilities`
// calls (a bare plugin round trip) and 64 bare thread starts in this process (what a hand-over
// cannot do without) in the same run; then the reminder threads left alive (at most 64: each
// hand-over cancels the one before) and the processor time they use while they wait.
// Run under a display (xvfb-run). Prints medians and ratios; exits 0 whatever the figures.
#include <pthread.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "driven_page.hpp"

namespace {

namespace fs = std::filesystem;

constexpr int kCalls = 200;
constexpr auto kIdle = std::chrono::seconds(3);

// performance.now() is coarse in the web view, so each figure is a batch of ten calls divided by ten.
const char* const kLoop = R"(
  const done = arguments[arguments.length - 1];
  const [count] = arguments;
  const invoke = window.shellBridge.invoke;
  const median = (v) => v.sort((a, b) => a - b)[Math.floor(v.length / 2)];
  const timed = async (call) => {
    const batches = [];
    for (let b = 0; b < count / 10; ++b) {
      const t = performance.now();
      for (let i = 0; i < 10; ++i) await call(b * 10 + i);
      batches.push((performance.now() - t) / 10);
    }
    return median(batches);
  };
  const requests = (round) => Array.from({ length: 64 }, (_, i) => ({
    id: "r" + i, taskKey: "rarid/" + round + ":" + i, reminder: "2030-01-01 09:00",
    title: "Reminder " + i, body: "Body " + i, atMs: Date.now() + 3600000 + i * 1000,
  }));
  (async () => {
    for (let i = 0; i < 10; ++i) await invoke("plugin:quilvane-reminders|capabilities", {});
    const capabilities = await timed(() => invoke("plugin:quilvane-reminders|capabilities", {}));
    const sync = await timed((n) => invoke("plugin:quilvane-reminders|sync_reminders", { requests: requests(n) }));
    done({ sync, capabilities });
  })().catch((e) => done({ error: String(e && (e.message || e)) }));)";

// The program started for `home`: the process of our binary whose HOME is that folder.
pid_t program_pid(const fs::path& home) {
  const auto binary = fs::canonical(QUILVANE_PATH);
  for (const auto& e : fs::directory_iterator("/proc")) {
    std::error_code ec;
    if (fs::read_symlink(e.path() / "exe", ec) != binary || ec) continue;
    std::ifstream env(e.path() / "environ");
    std::string entry;
    while (std::getline(env, entry, '\0'))
      if (entry == "HOME=" + home.string()) return std::stoi(e.path().filename());
  }
  return -1;
}

struct Threads {
  int count = 0;
  long ticks = 0;  // user + system time, clock ticks
};

// The reminder threads of `pid` (by the name the system keeps) and their processor time so far.
Threads reminder_threads(pid_t pid) {
  Threads t;
  for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task")) {
    std::ifstream comm(task.path() / "comm");
    std::string name;
    std::getline(comm, name);
    if (name != "quilvane-remind") continue;
    ++t.count;
    std::ifstream stat(task.path() / "stat");
    std::string text((std::istreambuf_iterator<char>(stat)), {});
    std::istringstream rest(text.substr(text.rfind(')') + 2));
    std::string field;
    for (int i = 3; i <= 13; ++i) rest >> field;  // state .. cmajflt
    long utime = 0, stime = 0;
    rest >> utime >> stime;
    t.ticks += utime + stime;
  }
  return t;
}

// Median over `rounds` of starting 64 detached threads that wait until released, in milliseconds.
double bare_thread_starts(int rounds) {
  struct Gate {
    std::mutex mu;
    std::condition_variable cv;
    bool open = false;
    int left = 64;
  };
  std::vector<double> times;
  for (int r = 0; r < rounds; ++r) {
    Gate gate;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 64; ++i) {
      pthread_attr_t attr;
      pthread_attr_init(&attr);
      pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
      pthread_t thread;
      pthread_create(
          &thread, &attr,
          [](void* g) -> void* {
            auto& gate = *static_cast<Gate*>(g);
            std::unique_lock lock(gate.mu);
            gate.cv.wait(lock, [&] { return gate.open; });
            if (--gate.left == 0) gate.cv.notify_all();
            return nullptr;
          },
          &gate);
      pthread_attr_destroy(&attr);
    }
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    std::unique_lock lock(gate.mu);
    gate.open = true;
    gate.cv.notify_all();
    gate.cv.wait(lock, [&] { return gate.left == 0; });
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace

int main() {
  bench::DrivenPage page;
  if (auto opened = page.open(QUILVANE_PATH, "window.shellBridge"); !opened) {
    std::fprintf(stderr, "reminders_bench: %s\n", opened.error().c_str());
    return 0;
  }
  auto r = page.driver().execute_async(kLoop, nlohmann::json::array({kCalls}));
  if (!r || r->contains("error")) {
    std::fprintf(stderr, "reminders_bench: %s\n", r ? r->dump().c_str() : r.error().c_str());
    return 0;
  }
  const double sync = (*r)["sync"], capabilities = (*r)["capabilities"];
  const double starts = bare_thread_starts(20);
  std::printf("sync_reminders of 64 reminders (median of %d): %.3f ms; capabilities round trip %.3f ms; ratio %.1f\n",
              kCalls, sync, capabilities, sync / capabilities);
  std::printf(
      "64 bare thread starts in this process (median of 20): %.3f ms; sync_reminders / (round trip + starts) "
      "%.2f\n",
      starts, sync / (capabilities + starts));

  const pid_t pid = program_pid(page.home());
  if (pid < 0) {
    std::fprintf(stderr, "reminders_bench: the program's process was not found\n");
    return 0;
  }
  const Threads before = reminder_threads(pid);
  std::this_thread::sleep_for(kIdle);
  const Threads after = reminder_threads(pid);
  std::printf(
      "reminder threads alive after the run: %d (at most 64); their processor time over %lld s of waiting: "
      "%ld ticks of 1/%ld s\n",
      after.count, static_cast<long long>(kIdle.count()), after.ticks - before.ticks, sysconf(_SC_CLK_TCK));
  return 0;
}
