// Start-up and memory of the program against the reference shell, measured in the same run and
// alternating, since these machines are shared and noisy. Run under a display (xvfb-run).
//   time: process start to the first visible, painted window (its centre region no longer one colour)
//   memory: proportional set size summed over the process tree after the page has settled
// Prints medians and the ratios; exits 0 whatever the figures.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// The program's main window: the one large top-level window (only one program runs at a time).
std::optional<Window> find_main(Display* d) {
  Window root, parent, *children = nullptr;
  unsigned n = 0;
  if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &n)) return std::nullopt;
  std::optional<Window> found;
  for (unsigned i = 0; i < n && !found; ++i) {
    XWindowAttributes a;
    if (XGetWindowAttributes(d, children[i], &a) && a.map_state == IsViewable && a.width >= 400) found = children[i];
  }
  if (children) XFree(children);
  return found;
}

// Visible, and its centre shows more than one colour: the page has painted.
bool painted(Display* d, Window w) {
  XWindowAttributes a;
  if (!XGetWindowAttributes(d, w, &a) || a.map_state != IsViewable || a.width < 200 || a.height < 200) return false;
  XImage* img = XGetImage(d, w, 0, 0, std::min(a.width, 400), std::min(a.height, 200), AllPlanes, ZPixmap);
  if (!img) return false;
  std::set<unsigned long> colours;
  for (int y = 0; y < img->height && colours.size() < 3; y += 2)
    for (int x = 0; x < img->width && colours.size() < 3; x += 2) colours.insert(XGetPixel(img, x, y));
  XDestroyImage(img);
  return colours.size() >= 3;
}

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
    double value;
    std::string unit;
    while (rollup >> key) {
      if (key == "Pss:") {
        rollup >> value >> unit;
        kb += value;
        break;
      }
      rollup.ignore(1 << 12, '\n');
    }
  }
  return kb / 1024;
}

struct Sample {
  double start_ms = -1;
  double pss = 0;
};

Sample run_once(Display* d, const std::string& program, const fs::path& home) {
  const auto t0 = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    setenv("HOME", home.c_str(), 1);
    for (const char* v : {"XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME"})
      setenv(v, (home / v).c_str(), 1);
    setenv("NO_AT_BRIDGE", "1", 1);
    freopen("/dev/null", "w", stderr);
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  Sample s;
  while (Clock::now() - t0 < std::chrono::seconds(30)) {
    auto w = find_main(d);
    if (w && painted(d, *w)) {
      s.start_ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  std::this_thread::sleep_for(std::chrono::seconds(3));  // let the page settle
  s.pss = pss_mb(pid);
  kill(pid, SIGTERM);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return s;
}

// Windows come and go while we look: a request about one that just vanished is not an error here.
int ignore_x_errors(Display*, XErrorEvent*) { return 0; }

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::atoi(argv[1]) : 5;
  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    std::fprintf(stderr, "startup bench: no display (run under xvfb-run)\n");
    return 1;
  }
  XSetErrorHandler(ignore_x_errors);
  const fs::path home = fs::temp_directory_path() / ("quilvane-startup-" + std::to_string(getpid()));
  fs::create_directories(home);
  std::vector<double> ours_ms, ref_ms, ours_pss, ref_pss;
  // One unmeasured start each, so both are measured warm.
  run_once(d, QUILVANE_PATH, home / "ours");
  run_once(d, REFERENCE_PATH, home / "ref");
  for (int i = 0; i < runs; ++i) {
    const Sample ours = run_once(d, QUILVANE_PATH, home / "ours");
    const Sample ref = run_once(d, REFERENCE_PATH, home / "ref");
    if (ours.start_ms >= 0) ours_ms.push_back(ours.start_ms), ours_pss.push_back(ours.pss);
    if (ref.start_ms >= 0) ref_ms.push_back(ref.start_ms), ref_pss.push_back(ref.pss);
  }
  fs::remove_all(home);
  XCloseDisplay(d);
  const double om = median(ours_ms), rm = median(ref_ms), op = median(ours_pss), rp = median(ref_pss);
  std::printf("start to painted window (median of %zu/%zu): quilvane %.0f ms, reference %.0f ms, ratio %.2f\n",
              ours_ms.size(), ref_ms.size(), om, rm, rm > 0 ? om / rm : 0);
  std::printf("process tree PSS after settling (median): quilvane %.0f MB, reference %.0f MB, ratio %.2f\n", op, rp,
              rp > 0 ? op / rp : 0);
  return 0;
}
