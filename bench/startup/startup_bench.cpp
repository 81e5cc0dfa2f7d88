// Start-up and memory of the program beside three references, measured in the same run and in
// alternating rounds, since these machines are shared and noisy (read the ratios):
//   floor      the reference shell with its one tiny static page (the least program of this stack)
//   bundle     the reference shell showing the built web interface (web/dist as app://main/)
//   quilvane   the program, signed out, no service
//   chromium   Debian's Chromium in "--app" mode on the same bundle over loopback (a kept profile)
// Per program: process start to the first painted window (a visible top-level window whose pixels
// are not all one colour), the process tree's proportional set size 3 s after that, and the phases
// the program marks itself (QUILVANE_STARTUP_MARKS) as milliseconds since the exec. For the program
// also a second launch with a link: its exec to the running copy receiving it, and to its exit.
// Run under a display and a session bus (tools/bench.sh): startup_bench [rounds] [another build of
// the program, measured beside it in the same rounds as "other"]. A program that never paints
// fails the benchmark: it prints what it could not find and exits 1.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <time.h>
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
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::int64_t now_ns() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

double ms_since(std::int64_t t0, std::int64_t t) { return static_cast<double>(t - t0) / 1e6; }

// ---- windows and pixels ----

struct TopWindow {
  Window id;
  int width, height;
};

std::vector<TopWindow> viewable_windows(Display* d) {
  Window root, parent, *children = nullptr;
  unsigned n = 0;
  std::vector<TopWindow> out;
  if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &n)) return out;
  for (unsigned i = 0; i < n; ++i) {
    XWindowAttributes a;
    if (XGetWindowAttributes(d, children[i], &a) && a.map_state == IsViewable && a.width >= 100 && a.height >= 100)
      out.push_back({children[i], a.width, a.height});
  }
  if (children) XFree(children);
  return out;
}

// Some part of the window shows more than one colour: the page has painted.
bool painted(Display* d, const TopWindow& w) {
  XImage* img = XGetImage(d, w.id, 0, 0, w.width, w.height, AllPlanes, ZPixmap);
  if (!img) return false;
  const unsigned long first = XGetPixel(img, 0, 0);
  bool varied = false;
  for (int y = 0; y < img->height && !varied; y += 3)
    for (int x = 0; x < img->width && !varied; x += 3) varied = XGetPixel(img, x, y) != first;
  XDestroyImage(img);
  return varied;
}

// ---- process tree memory ----

std::vector<pid_t> process_tree(pid_t top) {
  std::vector<pid_t> tree{top};
  for (std::size_t i = 0; i < tree.size(); ++i) {
    for (const auto& e : fs::directory_iterator("/proc")) {
      const std::string n = e.path().filename();
      if (n.find_first_not_of("0123456789") != std::string::npos) continue;
      std::ifstream stat(e.path() / "stat");
      std::string line;
      std::getline(stat, line);
      const auto close = line.rfind(')');
      if (close == std::string::npos) continue;
      std::istringstream rest(line.substr(close + 2));
      char state;
      pid_t ppid;
      rest >> state >> ppid;
      if (ppid == tree[i]) tree.push_back(std::stoi(n));
    }
  }
  return tree;
}

double pss_mb(pid_t top) {
  double kb = 0;
  for (pid_t p : process_tree(top)) {
    std::ifstream rollup("/proc/" + std::to_string(p) + "/smaps_rollup");
    std::string key;
    while (rollup >> key) {
      if (key == "Pss:") {
        double value;
        rollup >> value;
        kb += value;
        break;
      }
      rollup.ignore(1 << 12, '\n');
    }
  }
  return kb / 1024;
}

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
};

struct Sample {
  std::optional<double> painted_ms;
  double pss = 0;
  std::map<std::string, double> phases;  // ms since the exec
};

void exec_program(const std::vector<std::string>& argv, const fs::path& home, const fs::path& marks) {
  setenv("HOME", home.c_str(), 1);
  for (const char* v : {"XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME"})
    setenv(v, (home / v).c_str(), 1);
  setenv("NO_AT_BRIDGE", "1", 1);
  setenv("QUILVANE_STARTUP_MARKS", marks.c_str(), 1);
  if (!freopen("/dev/null", "w", stderr) || !freopen("/dev/null", "w", stdout)) _exit(126);
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  execv(args[0], args.data());
  _exit(127);
}

std::map<std::string, std::int64_t> read_marks(const fs::path& marks) {
  std::map<std::string, std::int64_t> out;
  std::ifstream in(marks);
  std::string line;
  while (std::getline(in, line)) {
    const auto tab = line.find('\t');
    if (tab != std::string::npos) out.emplace(line.substr(0, tab), std::stoll(line.substr(tab + 1)));
  }
  return out;
}

// Waits up to `limit` for a viewable window picked by `pick` to paint; its time, or nothing.
template <class Pick>
std::optional<std::int64_t> wait_painted(Display* d, Pick pick, std::chrono::seconds limit) {
  const std::int64_t end = now_ns() + std::chrono::nanoseconds(limit).count();
  while (now_ns() < end) {
    for (const TopWindow& w : viewable_windows(d))
      if (pick(w) && painted(d, w)) return now_ns();
    std::this_thread::sleep_for(std::chrono::milliseconds(4));
  }
  return std::nullopt;
}

void stop(pid_t pid) {
  kill(pid, SIGTERM);
  for (int i = 0; i < 100; ++i) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  for (pid_t p : process_tree(pid)) kill(p, SIGKILL);
  waitpid(pid, nullptr, 0);
}

Sample run_once(Display* d, const Program& program, const fs::path& home) {
  const fs::path marks = home / "marks.tsv";
  fs::remove(marks);
  if (program.server) program.server->take_first_request();
  const std::int64_t t0 = now_ns();
  const pid_t pid = fork();
  if (pid == 0) exec_program(program.argv, home, marks);
  Sample s;
  const auto first = wait_painted(d, [](const TopWindow& w) { return w.width >= 400; }, std::chrono::seconds(30));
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

// Windows come and go while we look: a request about one that just vanished is not an error here.
int ignore_x_errors(Display*, XErrorEvent*) { return 0; }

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

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 5;
  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    std::fprintf(stderr, "startup bench: no display (run under xvfb-run)\n");
    return 1;
  }
  XSetErrorHandler(ignore_x_errors);
  if (access(CHROMIUM_PATH, X_OK) != 0) {
    std::fprintf(stderr, "startup bench: %s is missing (tools/apt-packages.txt installs it)\n", CHROMIUM_PATH);
    return 1;
  }
  const fs::path home = fs::temp_directory_path() / ("quilvane-startup-" + std::to_string(getpid()));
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
                                {"chromium", chromium, &server}};
  // Another build of the program (say, of the previous commit), measured in the same rounds.
  if (argc > 2) programs.push_back({"other", {argv[2]}, nullptr, true});
  std::map<std::string, std::vector<Sample>> samples;
  // One unmeasured start each, so that all are measured warm (and every profile exists).
  for (const auto& p : programs) run_once(d, p, home / p.name);
  for (int i = 0; i < rounds; ++i)
    for (const auto& p : programs) samples[p.name].push_back(run_once(d, p, home / p.name));
  fs::remove_all(home);
  XCloseDisplay(d);

  bool all_painted = true;
  std::map<std::string, std::optional<double>> start, pss;
  for (const auto& p : programs) {
    std::vector<double> ms, mb;
    for (const Sample& s : samples[p.name])
      if (s.painted_ms) ms.push_back(*s.painted_ms), mb.push_back(s.pss);
    if (ms.size() < samples[p.name].size()) {
      std::fprintf(stderr, "startup bench: %s painted no window within 30 s in %zu of %d rounds\n", p.name.c_str(),
                   samples[p.name].size() - ms.size(), rounds);
      all_painted = false;
    }
    start[p.name] = median(ms);
    pss[p.name] = median(mb);
  }

  std::printf("phases, ms since the exec (medians of %d rounds)\n", rounds);
  std::printf("%-26s", "phase");
  for (const auto& p : programs) std::printf("%10s", p.name.c_str());
  std::printf("\n");
  for (const char* phase :
       {"process start", "GTK ready", "configuration built", "web context made", "views made", "page request", "reveal",
        "first paint", "second launch received", "second launch exited"}) {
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
  if (start.contains("other"))
    std::printf("quilvane / other: start %.2f, PSS %.2f\n", ratio(start["quilvane"], start["other"]),
                ratio(pss["quilvane"], pss["other"]));
  return all_painted ? 0 : 1;
}
