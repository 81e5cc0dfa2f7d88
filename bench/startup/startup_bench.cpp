// Start-up and memory of the program beside three references, measured in the same run and in
// alternating rounds, since these machines are shared and noisy (read the ratios):
//   floor      the reference shell with its one tiny static page (the least program of this stack)
//   bundle     the reference shell showing the built web interface (web/dist as app://main/)
//   quilvane   the program, signed out, no service
//   chromium   Debian's Chromium in "--app" mode on the same bundle over loopback (a kept profile)
//   signed-in  the program signed in against a service double, 10,000 rarid in its mirror
// All of them in each of the web engine's two painting modes, the reference shells always in the
// program's: first as this machine paints, then with compositing through the software GL.
// Per program: process start to the first painted window (a visible top-level window whose pixels
// are not all one colour; signed in, to the page's frame after its first memo card exists), the
// process tree's proportional set size 3 s after that, and the phases the program marks itself
// (QUILVANE_STARTUP_MARKS) as milliseconds since the exec. For the program also a second launch
// with a link: its exec to the running copy receiving it, and to its exit; signed in, the
// quick-memo hotkey to its window painted.
// Run under a display and a session bus (tools/bench.sh): startup_bench [rounds] [another build of
// the program, measured beside it in the same rounds as "other" and "other-in"]. A program that
// never paints fails the benchmark: it prints what it could not find and exits 1.
#include <X11/Xlib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "processes.hpp"
#include "screen.hpp"
#include "shell/gtk/software_gl.hpp"
#include "signed_in.hpp"

namespace fs = std::filesystem;
using bench::exec_program;
using bench::ms_since;
using bench::now_ns;
using bench::painted;
using bench::pss_mb;
using bench::read_marks;
using bench::stop;
using bench::TopWindow;
using bench::wait_for_window;

namespace {

// ---- a static file server for Chromium ----

class StaticServer {
 public:
  explicit StaticServer(fs::path root) : root_(std::move(root)) {
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(fd_, 64) != 0 ||
        getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
      std::perror("startup bench: static server");
      std::exit(1);
    }
    port_ = ntohs(a.sin_port);
    std::thread([this] { accept_loop(); }).detach();
  }
  int port() const { return port_; }
  // The first request since the last call, CLOCK_MONOTONIC nanoseconds, or 0.
  std::int64_t take_first_request() { return first_request_.exchange(0); }

 private:
  void accept_loop() {
    for (;;) {
      const int c = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
      if (c < 0) continue;
      std::int64_t none = 0;
      first_request_.compare_exchange_strong(none, now_ns());
      std::thread([this, c] { answer(c); }).detach();
    }
  }
  void answer(int c) const {
    std::string request;
    char buf[4096];
    while (request.find("\r\n\r\n") == std::string::npos) {
      const ssize_t n = read(c, buf, sizeof buf);
      if (n <= 0) break;
      request.append(buf, static_cast<std::size_t>(n));
    }
    std::istringstream line(request);
    std::string method, target;
    line >> method >> target;
    target = target.substr(0, target.find_first_of("?#"));
    if (target.empty() || target[0] != '/') return (void)close(c);
    if (target == "/") target = "/index.html";
    const fs::path file = root_ / target.substr(1);
    std::ifstream in(file, std::ios::binary);
    std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const bool found = in.good() || !body.empty();
    std::string head = std::string(found && target.find("..") == std::string::npos ? "HTTP/1.1 200 OK\r\n"
                                                                                   : "HTTP/1.1 404 Not Found\r\n") +
                       "Content-Type: " + mime_of(target) + "\r\nContent-Length: " + std::to_string(body.size()) +
                       "\r\nConnection: close\r\n\r\n";
    (void)!write(c, head.data(), head.size());
    for (std::size_t off = 0; off < body.size();) {
      const ssize_t n = write(c, body.data() + off, body.size() - off);
      if (n <= 0) break;
      off += static_cast<std::size_t>(n);
    }
    close(c);
  }
  static std::string mime_of(const std::string& path) {
    static const std::map<std::string, std::string> types{
        {".html", "text/html"}, {".js", "text/javascript"},    {".css", "text/css"},          {".svg", "image/svg+xml"},
        {".png", "image/png"},  {".wasm", "application/wasm"}, {".json", "application/json"}, {".woff2", "font/woff2"}};
    auto it = types.find(fs::path(path).extension().string());
    return it == types.end() ? "application/octet-stream" : it->second;
  }

  fs::path root_;
  int fd_ = -1;
  int port_ = 0;
  std::atomic<std::int64_t> first_request_{0};
};

// ---- one start of one program ----

struct Program {
  std::string name;
  std::vector<std::string> argv;
  StaticServer* server = nullptr;  // its page requests, when they go over loopback
  bool second_launch = false;      // also measure a second launch handing over a link
  bool signed_in = false;          // started signed in against the double (bench::SignedInStarts)
};

struct Sample {
  std::optional<double> painted_ms;  // signed in: the first memo card
  double pss = 0;
  std::map<std::string, double> phases;  // ms since the exec
  std::optional<double> quick_memo_ms;   // signed in: hotkey to the quick-memo window painted
  bool card_early = false;
};

Sample run_signed_out(Display* d, const Program& program, const fs::path& home) {
  const fs::path marks = home / "marks.tsv";
  fs::remove(marks);
  if (program.server) program.server->take_first_request();
  const std::int64_t t0 = now_ns();
  const pid_t pid = fork();
  if (pid == 0) exec_program(program.argv, home, marks);
  Sample s;
  const auto first =
      wait_for_window(d, [d](const TopWindow& w) { return w.width >= 400 && painted(d, w); }, std::chrono::seconds(30));
  if (first) s.painted_ms = ms_since(t0, *first);
  std::this_thread::sleep_for(std::chrono::seconds(3));  // let the page settle
  s.pss = pss_mb(pid);
  for (const auto& [phase, t] : read_marks(marks)) s.phases[phase] = ms_since(t0, t);
  if (program.server)
    if (const std::int64_t t = program.server->take_first_request()) s.phases["page request"] = ms_since(t0, t);
  if (first) s.phases["first paint"] = *s.painted_ms;

  if (program.second_launch && first) {
    // A second launch with a link: exec to the running copy receiving it.
    const std::int64_t launched = now_ns();
    const pid_t second = fork();
    if (second == 0) exec_program({program.argv[0], "quilvane://bench"}, home, marks);
    waitpid(second, nullptr, 0);
    const double exited = ms_since(launched, now_ns());
    for (int i = 0; i < 200; ++i) {
      auto m = read_marks(marks);
      if (auto it = m.find("second launch"); it != m.end()) {
        s.phases["second launch received"] = ms_since(launched, it->second);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    s.phases["second launch exited"] = exited;
  }
  stop(pid);
  return s;
}

Sample run_once(Display* d, const Program& program, const fs::path& home, bench::SignedInStarts* signed_in) {
  if (!program.signed_in) return run_signed_out(d, program, home);
  bench::SignedInSample in = signed_in->run_once(d, program.argv[0], home);
  if (!in.failure.empty()) std::fprintf(stderr, "startup bench: %s: %s\n", program.name.c_str(), in.failure.c_str());
  Sample s{in.card_ms, in.pss, std::move(in.phases), in.quick_memo_ms, in.card_early};
  if (in.card_ms) s.phases["first memo card"] = *in.card_ms;
  return s;
}

std::optional<double> median(std::vector<double> v) {
  if (v.empty()) return std::nullopt;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

std::string cell(std::optional<double> v) {
  char buf[32];
  if (!v) return "-";
  std::snprintf(buf, sizeof buf, "%.0f", *v);
  return buf;
}

}  // namespace

// Prints one painting mode's phases and ratios; false when a program failed to paint in a round.
bool report(const std::vector<Program>& programs, std::map<std::string, std::vector<Sample>>& samples, int rounds) {
  bool all_painted = true;
  std::map<std::string, std::optional<double>> start, pss, quick_memo;
  for (const auto& p : programs) {
    std::vector<double> ms, mb, hotkey;
    int early = 0;
    for (const Sample& s : samples[p.name]) {
      if (s.painted_ms) ms.push_back(*s.painted_ms), mb.push_back(s.pss);
      if (s.quick_memo_ms) hotkey.push_back(*s.quick_memo_ms);
      early += s.card_early ? 1 : 0;
    }
    if (ms.size() < samples[p.name].size() || (p.signed_in && hotkey.size() < samples[p.name].size())) {
      std::fprintf(stderr, "startup bench: %s painted no %s within 30 s in %zu of %d rounds\n", p.name.c_str(),
                   p.signed_in ? "memo card or quick-memo window" : "window",
                   samples[p.name].size() - std::min(ms.size(), p.signed_in ? hotkey.size() : ms.size()), rounds);
      all_painted = false;
    }
    if (early)
      std::fprintf(stderr, "startup bench: %s showed its first card before the page could be asked in %d rounds\n",
                   p.name.c_str(), early);
    start[p.name] = median(ms);
    pss[p.name] = median(mb);
    quick_memo[p.name] = median(hotkey);
  }

  std::printf("phases, ms since the exec (medians of %d rounds)\n", rounds);
  std::printf("%-26s", "phase");
  for (const auto& p : programs) std::printf("%10s", p.name.c_str());
  std::printf("\n");
  for (const char* phase : {"process start", "desktop libraries loaded", "GTK ready", "configuration built",
                            "web context made", "views made", "page request", "reveal", "first paint",
                            "first memo card", "second launch received", "second launch exited"}) {
    std::printf("%-26s", phase);
    for (const auto& p : programs) {
      std::vector<double> v;
      for (const Sample& s : samples[p.name])
        if (auto it = s.phases.find(phase); it != s.phases.end()) v.push_back(it->second);
      std::printf("%10s", cell(median(v)).c_str());
    }
    std::printf("\n");
  }
  const auto ratio = [](std::optional<double> a, std::optional<double> b) { return a && b && *b > 0 ? *a / *b : 0.0; };
  std::printf("\n%-10s %12s %8s %8s %10s %8s %8s\n", "program", "start ms", "/floor", "/bundle", "PSS MB", "/floor",
              "/bundle");
  for (const auto& p : programs)
    std::printf("%-10s %12s %8.2f %8.2f %10s %8.2f %8.2f\n", p.name.c_str(), cell(start[p.name]).c_str(),
                ratio(start[p.name], start["floor"]), ratio(start[p.name], start["bundle"]), cell(pss[p.name]).c_str(),
                ratio(pss[p.name], pss["floor"]), ratio(pss[p.name], pss["bundle"]));
  std::printf("quilvane / chromium: start %.2f, PSS %.2f\n", ratio(start["quilvane"], start["chromium"]),
              ratio(pss["quilvane"], pss["chromium"]));
  std::printf(
      "signed in (%d rarid, to the first memo card) / signed out: start %.2f (target 1.30), PSS %.2f (target 1.10)\n",
      bench::kMirrorRarid, ratio(start["signed-in"], start["quilvane"]), ratio(pss["signed-in"], pss["quilvane"]));
  std::printf("quick-memo hotkey to its window painted, signed in: %s ms\n", cell(quick_memo["signed-in"]).c_str());
  if (start.contains("other")) {
    std::printf("quilvane / other: start %.2f, PSS %.2f\n", ratio(start["quilvane"], start["other"]),
                ratio(pss["quilvane"], pss["other"]));
    std::printf("other signed in / signed out: start %.2f, PSS %.2f; quick-memo hotkey %s ms\n",
                ratio(start["other-in"], start["other"]), ratio(pss["other-in"], pss["other"]),
                cell(quick_memo["other-in"]).c_str());
  }
  return all_painted;
}

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 5;
  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    std::fprintf(stderr, "startup bench: no display (run under xvfb-run)\n");
    return 1;
  }
  bench::ignore_x_errors();
  if (access(CHROMIUM_PATH, X_OK) != 0) {
    std::fprintf(stderr, "startup bench: %s is missing (tools/apt-packages.txt installs it)\n", CHROMIUM_PATH);
    return 1;
  }
  const fs::path home = fs::temp_directory_path() / ("quilvane-startup-" + std::to_string(getpid()));
  fs::create_directories(home);
  StaticServer server(WEB_DIST);
  const std::string app_url = "--app=http://127.0.0.1:" + std::to_string(server.port()) + "/index.html";
  // "--test-type" keeps the warning bar about "--no-sandbox" (which root needs) off the page.
  std::vector<std::string> chromium{CHROMIUM_PATH,
                                    app_url,
                                    "--user-data-dir=" + (home / "chromium" / "profile").string(),
                                    "--test-type",
                                    "--no-first-run",
                                    "--no-default-browser-check",
                                    "--disable-background-networking",
                                    "--disable-component-update",
                                    "--disable-sync",
                                    "--password-store=basic",
                                    "--window-size=1200,800",
                                    "--window-position=0,0"};
  if (geteuid() == 0) chromium.push_back("--no-sandbox");
  std::vector<Program> programs{{"floor", {REFERENCE_PATH}},
                                {"bundle", {REFERENCE_PATH, "--bundle", WEB_DIST}},
                                {"quilvane", {QUILVANE_PATH}, nullptr, true},
                                {"chromium", chromium, &server},
                                {"signed-in", {QUILVANE_PATH}, nullptr, false, true}};
  // Another build of the program (say, of the previous commit), measured in the same rounds.
  if (argc > 2) {
    programs.push_back({"other", {argv[2]}, nullptr, true});
    programs.push_back({"other-in", {argv[2]}, nullptr, false, true});
  }
  auto signed_in = bench::SignedInStarts::start(home);
  if (!signed_in) {
    std::fprintf(stderr, "startup bench: signed in: %s\n", signed_in.error().c_str());
    return 1;
  }
  for (const auto& p : programs)
    if (p.signed_in)
      if (auto ready = (*signed_in)->prepare(p.argv[0], home / p.name); !ready) {
        std::fprintf(stderr, "startup bench: %s: %s\n", p.name.c_str(), ready.error().c_str());
        return 1;
      }
  // Every program in both painting modes of the web engine, the reference shells in the same one as
  // the program: first as this machine paints (without a GPU render node the program turns
  // compositing off, and so the shells are told here), then with compositing through the software GL.
  const char* const machine = shell::gtk::has_render_node() ? nullptr : "1";
  const std::vector<std::pair<std::string, const char*>> modes = {
      {machine ? "without compositing (as this machine paints)" : "with compositing (as this machine paints)", machine},
      {"with compositing through the software GL (WEBKIT_DISABLE_COMPOSITING_MODE=0)", "0"}};
  std::map<std::string, std::map<std::string, std::vector<Sample>>> by_mode;
  for (const auto& [mode, value] : modes) {
    if (value) setenv("WEBKIT_DISABLE_COMPOSITING_MODE", value, 1);
    else unsetenv("WEBKIT_DISABLE_COMPOSITING_MODE");
    auto& samples = by_mode[mode];
    // One unmeasured start each, so that all are measured warm (and every profile exists).
    for (const auto& p : programs) run_once(d, p, home / p.name, signed_in->get());
    for (int i = 0; i < rounds; ++i)
      for (const auto& p : programs) samples[p.name].push_back(run_once(d, p, home / p.name, signed_in->get()));
  }
  signed_in->reset();
  fs::remove_all(home);
  XCloseDisplay(d);

  bool all_painted = true;
  for (const auto& [mode, value] : modes) {
    std::printf("\n== %s ==\n", mode.c_str());
    all_painted = report(programs, by_mode[mode], rounds) && all_painted;
  }
  return all_painted ? 0 : 1;
}
