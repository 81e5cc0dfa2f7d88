// The real program's main window on a display and a session bus of each test's own: it starts
// hidden, the page reveals it, the close box hides it while a tray shows the icon and quits
// otherwise, the tray menu brings it back and quits, and the last size is saved on the way out.
#include <gtest/gtest.h>

#include "tests/e2e/child_process.hpp"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

namespace e2e {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// The output of a shell line run with `env`.
std::string output_with(const std::string& cmd, const std::map<std::string, std::string>& env) {
  std::string line;
  for (const auto& [k, v] : env) line += "export " + k + "='" + v + "'; ";
  return output_of(line + cmd + " 2>&1");
}

class MainWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"/usr/bin/Xvfb", "/usr/bin/dbus-daemon", "/usr/bin/xdotool", "/usr/bin/python3"})
      if (!fs::exists(tool)) GTEST_SKIP() << tool << " is missing";
    char pattern[] = "/tmp/quilvane-window-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    home_ = pattern;
    for (const char* dir : {"data", "state", "config", "cache", "runtime"}) fs::create_directories(home_ / dir);
    fs::permissions(home_ / "runtime", fs::perms::owner_all);
    // Both print what the programs need on their standard output, which is their log here.
    const auto display = start_display(home_ / "xvfb.log");
    xvfb_ = display.server;
    ASSERT_FALSE(display.display.empty()) << read_file(home_ / "xvfb.log");
    bus_ = spawn({"dbus-daemon", "--session", "--nofork", "--print-address=1"}, {}, home_ / "bus.log");
    ASSERT_TRUE(wait_until([&] { return !first_line(home_ / "bus.log", "unix:").empty(); }, 60s))
        << read_file(home_ / "bus.log");
    env_ = {{"HOME", home_.string()},
            {"XDG_DATA_HOME", (home_ / "data").string()},
            {"XDG_STATE_HOME", (home_ / "state").string()},
            {"XDG_CONFIG_HOME", (home_ / "config").string()},
            {"XDG_CACHE_HOME", (home_ / "cache").string()},
            {"XDG_RUNTIME_DIR", (home_ / "runtime").string()},
            {"DISPLAY", display.display},
            {"DBUS_SESSION_BUS_ADDRESS", "unix:" + first_line(home_ / "bus.log", "unix:")},
            {"NO_AT_BRIDGE", "1"}};
  }

  void TearDown() override {
    for (pid_t pid : children_) stop(pid);
    stop(bus_);
    stop(xvfb_);
    if (!home_.empty()) fs::remove_all(home_);
  }

  // The rest of the first line of `path` that starts with `prefix` ("" when none does).
  static std::string first_line(const fs::path& path, const std::string& prefix) {
    std::istringstream in(read_file(path));
    for (std::string line; std::getline(in, line);)
      if (line.starts_with(prefix)) return line.substr(prefix.size());
    return {};
  }

  // Starts the StatusNotifier watcher double, answering `host` for a registered tray host.
  void start_watcher(bool host) {
    children_.push_back(
        spawn({"/usr/bin/python3", TRAY_DOUBLE_PATH, "watcher", host ? "1" : "0"}, env_, home_ / "watcher.log"));
    ASSERT_TRUE(wait_until([&] { return read_file(home_ / "watcher.log").starts_with("ready"); }, 60s))
        << read_file(home_ / "watcher.log");
  }

  void launch() {
    app_ = spawn({QUILVANE_PATH}, env_, home_ / "app.log");
    children_.push_back(app_);
  }

  std::string run(const std::string& cmd) const { return output_with(cmd, env_); }
  std::string tray(const std::string& command, const std::string& argument) const {
    return run(std::string("/usr/bin/python3 ") + TRAY_DOUBLE_PATH + " " + command + " '" + argument + "'");
  }

  std::pair<int, int> size_of(const std::string& id) const {
    std::istringstream shell(run("xdotool getwindowgeometry --shell " + id));
    int w = 0, h = 0;
    for (std::string line; std::getline(shell, line);) {
      if (line.starts_with("WIDTH=")) w = std::stoi(line.substr(6));
      if (line.starts_with("HEIGHT=")) h = std::stoi(line.substr(7));
    }
    return {w, h};
  }

  std::optional<int> exit_status(std::chrono::milliseconds timeout) {
    int status = 0;
    if (!wait_until([&] { return waitpid(app_, &status, WNOHANG) == app_; }, timeout)) return std::nullopt;
    std::erase(children_, app_);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  fs::path geometry_file() const { return home_ / "state/com.quilvane.desktop/main-window-geometry.json"; }
  std::string logs() const { return read_file(home_ / "app.log") + read_file(home_ / "watcher.log"); }

  // Ids of the program's windows: all of them, and the mapped ones, read one right after the other.
  std::pair<std::set<std::string>, std::set<std::string>> window_ids() const {
    const auto pid = std::to_string(app_);
    std::istringstream out(run("xdotool search --pid " + pid + "; echo -; xdotool search --onlyvisible --pid " + pid));
    std::pair<std::set<std::string>, std::set<std::string>> ids;
    auto* into = &ids.first;
    for (std::string id; std::getline(out, id);) {
      if (id == "-") into = &ids.second;
      else if (!id.empty() && id.find_first_not_of("0123456789") == std::string::npos) into->insert(id);
    }
    return ids;
  }

  // How many of the program's windows of a real size are mapped (GTK's own helper windows are tiny).
  std::size_t shown_count() const {
    std::size_t n = 0;
    for (const auto& id : window_ids().second)
      if (size_of(id).first >= 200) ++n;
    return n;
  }
  bool shown() const { return shown_count() > 0; }

  // Waits until main is shown, noting whether the program was on the display with main unmapped
  // first, and until it has the focus; gives it a size of its own within its minimum and the
  // screen, and answers its window id.
  std::string reveal_and_resize() {
    std::set<std::string> hidden_since;
    std::string main;
    wait_until(
        [&] {
          const auto [all, visible] = window_ids();
          for (const auto& id : all)
            if (!visible.contains(id)) hidden_since.insert(id);
          for (const auto& id : visible)
            if (size_of(id).first >= 200) main = id;
          return !main.empty();
        },
        30s);
    EXPECT_FALSE(main.empty()) << logs();
    if (main.empty()) return {};
    // GTK creates main's X window only when it shows it; the program's first window on the display
    // is GDK's own, there as soon as the program connects.
    started_hidden_ = !hidden_since.empty();
    // The page's reveal focuses main; the watchdog's shows it without focus.
    EXPECT_TRUE(wait_until([&] { return run("xdotool getwindowfocus").starts_with(main + "\n"); }, 60s))
        << "the page revealed main, not the watchdog";
    // Main's minimum is 900 x 800: a size below it would be GTK's to correct at its next layout,
    // whenever that comes. The program sees the new size before the close, which the X server sends
    // it after the resize.
    const auto before = size_of(main);
    const int width = std::max(900, before.first - 100), height = std::max(800, before.second - 60);
    run("xdotool windowsize " + main + " " + std::to_string(width) + " " + std::to_string(height));
    EXPECT_TRUE(wait_until([&] { return size_of(main) == std::pair(width, height); }, 60s));
    size_ = size_of(main);
    return main;
  }

  void expect_saved_size() const {
    ASSERT_TRUE(fs::exists(geometry_file())) << logs();
    const auto saved = nlohmann::json::parse(read_file(geometry_file()), nullptr, false);
    EXPECT_EQ(saved.value("width", 0.0), size_.first) << saved.dump();
    EXPECT_EQ(saved.value("height", 0.0), size_.second) << saved.dump();
  }

  std::pair<int, int> size_;  // main's size after the test resized it
  bool started_hidden_ = false;
  fs::path home_;
  std::map<std::string, std::string> env_;
  pid_t xvfb_ = -1;
  pid_t bus_ = -1;
  pid_t app_ = -1;
  std::vector<pid_t> children_;
};

TEST_F(MainWindow, StartsHiddenIsRevealedByThePageAndSavesItsSizeWhenTheCloseBoxQuitsWithoutATray) {
  launch();
  const auto id = reveal_and_resize();
  ASSERT_FALSE(id.empty());
  EXPECT_TRUE(started_hidden_) << "the program was on the display before main was shown";
  EXPECT_FALSE(fs::exists(geometry_file()));

  tray("close", id);
  EXPECT_EQ(exit_status(60s), 0) << logs();
  expect_saved_size();
}

TEST_F(MainWindow, AWatcherWithoutATrayHostDoesNotKeepTheCloseBoxFromQuitting) {
  start_watcher(false);
  launch();
  const auto id = reveal_and_resize();
  ASSERT_FALSE(id.empty());
  ASSERT_TRUE(wait_until([&] { return read_file(home_ / "watcher.log").find("item ") != std::string::npos; }, 60s))
      << logs();

  tray("close", id);
  EXPECT_EQ(exit_status(60s), 0) << logs();
  expect_saved_size();
}

TEST_F(MainWindow, WithATrayTheCloseBoxHidesMainAndTheMenuOpensAndQuits) {
  start_watcher(true);
  launch();
  const auto id = reveal_and_resize();
  ASSERT_FALSE(id.empty());
  ASSERT_TRUE(wait_until([&] { return read_file(home_ / "watcher.log").find("item ") != std::string::npos; }, 60s))
      << logs();

  tray("close", id);
  EXPECT_TRUE(wait_until([&] { return !shown(); }, 60s));
  std::this_thread::sleep_for(500ms);
  EXPECT_EQ(waitpid(app_, nullptr, WNOHANG), 0) << "the program still runs";

  const auto labels = tray("click", "打开应用");
  EXPECT_TRUE(labels.starts_with("打开应用 ")) << labels;
  EXPECT_NE(labels.find(" 退出\n"), std::string::npos) << labels;
  EXPECT_TRUE(wait_until([&] { return shown(); }, 60s)) << labels;

  tray("click", "退出");
  EXPECT_EQ(exit_status(60s), 0) << logs();
  expect_saved_size();
}

TEST_F(MainWindow, TheTrayNewMemoItemOpensTheQuickMemoWindow) {
  start_watcher(true);
  launch();
  ASSERT_FALSE(reveal_and_resize().empty());
  ASSERT_TRUE(wait_until([&] { return read_file(home_ / "watcher.log").find("item ") != std::string::npos; }, 60s))
      << logs();

  EXPECT_EQ(shown_count(), 1u) << "only main before the click";
  const auto labels = tray("click", "新建笔记");
  EXPECT_TRUE(wait_until([&] { return shown_count() == 2; }, 60s)) << labels << logs();
}

TEST_F(MainWindow, ARestoredPlaceSurvivesTheFirstHideAndShowAfterARestart) {
  start_watcher(true);
  launch();
  auto id = reveal_and_resize();
  ASSERT_FALSE(id.empty());
  ASSERT_TRUE(wait_until([&] { return read_file(home_ / "watcher.log").find("item ") != std::string::npos; }, 60s))
      << logs();
  const auto place = [&](const std::string& window) {
    std::istringstream shell(run("xdotool getwindowgeometry --shell " + window));
    int x = -1, y = -1;
    for (std::string line; std::getline(shell, line);) {
      if (line.starts_with("X=")) x = std::stoi(line.substr(2));
      if (line.starts_with("Y=")) y = std::stoi(line.substr(2));
    }
    return std::pair{x, y};
  };
  // Main is as high as the screen (800): only its left edge can differ from the centred place.
  run("xdotool windowmove " + id + " 30 0");
  ASSERT_TRUE(wait_until([&] { return place(id) == std::pair{30, 0}; }, 60s)) << place(id).first;
  tray("click", "退出");
  ASSERT_EQ(exit_status(60s), 0) << logs();

  launch();
  id = reveal_and_resize();
  ASSERT_FALSE(id.empty());
  ASSERT_TRUE(wait_until([&] { return place(id) == std::pair{30, 0}; }, 60s))
      << "not restored: " << place(id).first << "," << place(id).second;
  // Hidden and shown again by the system-wide toggle hotkey.
  run("xdotool key ctrl+shift+o");
  ASSERT_TRUE(wait_until([&] { return !shown(); }, 60s));
  run("xdotool key ctrl+shift+o");
  ASSERT_TRUE(wait_until([&] { return shown(); }, 60s));
  EXPECT_TRUE(wait_until([&] { return place(id) == std::pair{30, 0}; }, 10s))
      << "shown again at " << place(id).first << "," << place(id).second;
}

}  // namespace
}  // namespace e2e
