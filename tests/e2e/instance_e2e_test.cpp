// The real program on a display and a session bus of each test's own (so no other program can hold
// its hotkeys): one copy per session, the data lock without a bus, and the system-wide hotkeys.
#include <gtest/gtest.h>

#include "tests/e2e/child_process.hpp"
#include "tests/e2e/webdriver.hpp"

#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace e2e {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

class Instance : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"/usr/bin/Xvfb", "/usr/bin/dbus-daemon", "/usr/bin/xdotool"})
      if (!fs::exists(tool)) GTEST_SKIP() << tool << " is missing";
    char pattern[] = "/tmp/quilvane-instance-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    home_ = pattern;
    for (const char* dir : {"data", "state", "config", "cache", "runtime"}) fs::create_directories(home_ / dir);
    fs::permissions(home_ / "runtime", fs::perms::owner_all);
    const auto display = start_display((home_ / "xvfb.log").string());
    xvfb_ = display.server;
    ASSERT_FALSE(display.display.empty()) << read_file(home_ / "xvfb.log");
    display_ = display.display;
    std::string bus;
    bus_ =
        spawn({"dbus-daemon", "--session", "--nofork", "--print-address=@FD@"}, {}, (home_ / "bus.log").string(), &bus);
    ASSERT_FALSE(bus.empty()) << read_file(home_ / "bus.log");
    env_ = {{"HOME", home_.string()},
            {"XDG_DATA_HOME", (home_ / "data").string()},
            {"XDG_STATE_HOME", (home_ / "state").string()},
            {"XDG_CONFIG_HOME", (home_ / "config").string()},
            {"XDG_CACHE_HOME", (home_ / "cache").string()},
            {"XDG_RUNTIME_DIR", (home_ / "runtime").string()},
            {"DISPLAY", display_},
            {"DBUS_SESSION_BUS_ADDRESS", bus},
            {"NO_AT_BRIDGE", "1"}};
  }

  void TearDown() override {
    for (pid_t pid : programs_) stop(pid);
    stop(bus_);
    stop(xvfb_);
    if (!home_.empty()) fs::remove_all(home_);
  }

  // Starts the program; its standard error and output go to `log` in the home.
  pid_t launch(const std::string& log, const std::map<std::string, std::string>& extra = {},
               std::vector<std::string> argv = {QUILVANE_PATH}) {
    auto env = env_;
    for (const auto& [k, v] : extra) env[k] = v;
    const pid_t pid = spawn(argv, env, (home_ / log).string());
    programs_.push_back(pid);
    return pid;
  }

  // The exit status of `pid` once it ended within `timeout`.
  static std::optional<int> exit_status(pid_t pid, std::chrono::milliseconds timeout) {
    int status = 0;
    if (!wait_until([&] { return waitpid(pid, &status, WNOHANG) == pid; }, timeout)) return std::nullopt;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string xdotool(const std::string& args) const {
    return output_of("DISPLAY=" + display_ + " xdotool " + args + " 2>/dev/null");
  }

  // A program's log with the state of the test's display, for a failure's message.
  std::string logs(const std::string& log) const {
    const bool display_runs = waitpid(xvfb_, nullptr, WNOHANG) == 0;
    return read_file(home_ / log) + "\n-- the display " + display_ +
           (display_runs ? " runs; its log:\n" : " ended; its log:\n") + read_file(home_ / "xvfb.log");
  }

  // Whether one of the program's windows is mapped: only `main` is shown after start.
  bool shown(pid_t pid) const { return !xdotool("search --onlyvisible --pid " + std::to_string(pid)).empty(); }

  // Whether the page has revealed main: shown and holding the focus, which the page's reveal gives
  // it and the start-up watchdog's show does not. On a busy machine the watchdog may show main
  // before the page has painted; the page's reveal then shows it again, also after a hotkey hid it.
  bool revealed(pid_t pid) const {
    return shown(pid) && xdotool("getwindowfocus getwindowpid") == std::to_string(pid) + "\n";
  }

  // The process showing the first mapped window other than `pid`'s, if there is one.
  std::optional<pid_t> shown_by_another(pid_t pid) const {
    std::istringstream windows(xdotool("search --onlyvisible --name ."));
    for (std::string window; windows >> window;) {
      const std::string owner = xdotool("getwindowpid " + window);
      if (!owner.empty() && std::stoi(owner) != pid) return std::stoi(owner);
    }
    return std::nullopt;
  }

  // Starts the program with its inspector open and a driver aimed at it (a new session drives the
  // copy that listens there then); its log goes to `log`.
  std::pair<pid_t, WebDriver> launch_driven(const std::string& log) {
    const std::string host = own_loopback_address();
    const int inspector_port = free_port(host);
    const std::string inspector = host + ":" + std::to_string(inspector_port);
    const pid_t copy = launch(log, {{"WEBKIT_INSPECTOR_SERVER", inspector}}, {QUILVANE_PATH, "--automation"});
    const int port = free_port(host, inspector_port);
    programs_.push_back(spawn({"WebKitWebDriver", "--port=" + std::to_string(port), "--host=" + host,
                               "--target=" + inspector, "--replace-on-new-session"},
                              env_, (home_ / "driver.log").string()));
    return {copy, WebDriver::running_on(host, port)};
  }

  fs::path home_;
  std::string display_;
  std::map<std::string, std::string> env_;
  pid_t xvfb_ = -1;
  pid_t bus_ = -1;
  std::vector<pid_t> programs_;
};

TEST_F(Instance, ASecondLaunchEndsAtOnceAndBringsMainForward) {
  const pid_t first = launch("first.log");
  ASSERT_TRUE(wait_until([&] { return revealed(first); }, 90s)) << logs("first.log");
  xdotool("key ctrl+shift+o");
  ASSERT_TRUE(wait_until([&] { return !shown(first); }, 60s));

  const pid_t second = launch("second.log");
  EXPECT_EQ(exit_status(second, 60s), 0) << read_file(home_ / "second.log");
  EXPECT_TRUE(wait_until([&] { return shown(first); }, 60s));
  EXPECT_EQ(waitpid(first, nullptr, WNOHANG), 0) << "the first copy still runs";
}

// A second launch with a link ends at once with status 0, and the running copy's page receives
// the link. It hands the link over before GTK and the web engine load: the dynamic loader's list
// of the files it opens holds neither.
TEST_F(Instance, ASecondLaunchHandsItsLinkToTheRunningCopy) {
  if (!fs::exists("/usr/bin/WebKitWebDriver")) GTEST_SKIP() << "WebKitWebDriver is missing";
  auto [first, driver] = launch_driven("first.log");
  ASSERT_TRUE(wait_until([&] { return driver.new_target_session().has_value(); }, 90s))
      << read_file(home_ / "driver.log") << logs("first.log");
  const auto listening = driver.execute_async(R"(const done = arguments[arguments.length - 1];
    window.__links = [];
    window.shellApi.event.listen("deep-link://new-url", (e) => window.__links.push(e.payload)).then(() => done(true));)");
  ASSERT_EQ(listening, nlohmann::json(true)) << (listening ? listening->dump() : listening.error());

  const pid_t second = launch("second.log", {{"LD_DEBUG", "files"}}, {QUILVANE_PATH, "quilvane://memo/handed-over"});
  EXPECT_EQ(exit_status(second, 60s), 0) << read_file(home_ / "second.log");
  const std::string opened = read_file(home_ / "second.log");
  EXPECT_NE(opened.find("file=libgio-2.0.so.0"), std::string::npos) << opened;
  for (const char* library : {"file=libgtk-3.so.0", "file=libwebkit2gtk-4.1.so.0"})
    EXPECT_EQ(opened.find(library), std::string::npos) << library << " loaded by the second launch";
  nlohmann::json links;
  EXPECT_TRUE(wait_until(
      [&] {
        links = driver.execute("return window.__links;").value_or(nlohmann::json());
        return !links.empty();
      },
      60s));
  EXPECT_EQ(links, nlohmann::json::array({nlohmann::json::array({"quilvane://memo/handed-over"})}));
  EXPECT_EQ(waitpid(first, nullptr, WNOHANG), 0) << "the first copy still runs";
}

// The page asks for a restart: the ending copy still owns the bus name while it tears down, and
// the new copy must wait for it rather than hand its launch to the ending one.
TEST_F(Instance, ARestartComesBackFiveTimesInARow) {
  if (!fs::exists("/usr/bin/WebKitWebDriver")) GTEST_SKIP() << "WebKitWebDriver is missing";
  auto [copy, driver] = launch_driven("app.log");
  for (int restart = 1; restart <= 5; ++restart) {
    SCOPED_TRACE("restart " + std::to_string(restart));
    ASSERT_TRUE(wait_until([&] { return shown(copy); }, 90s)) << logs("app.log");
    ASSERT_TRUE(wait_until([&] { return driver.new_target_session().has_value(); }, 90s))
        << read_file(home_ / "driver.log") << logs("app.log");
    (void)driver.execute("window.shellBridge.invoke('plugin:process|restart', {}); return null;");
    std::optional<pid_t> next;
    ASSERT_TRUE(wait_until([&] { return (next = shown_by_another(copy)).has_value(); }, 90s)) << logs("app.log");
    copy = *next;
  }
  EXPECT_TRUE(shown(copy));
}

TEST_F(Instance, WithoutASessionBusASecondCopyRefusesTheSameData) {
  const std::map<std::string, std::string> no_bus = {
      {"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + (home_ / "no-bus").string()}};
  const pid_t first = launch("first.log", no_bus);
  ASSERT_TRUE(wait_until([&] { return shown(first); }, 90s)) << logs("first.log");

  const pid_t second = launch("second.log", no_bus);
  const auto status = exit_status(second, 60s);
  ASSERT_TRUE(status.has_value());
  EXPECT_NE(*status, 0);
  EXPECT_NE(read_file(home_ / "second.log").find("another copy of the program is already running on the data in "),
            std::string::npos)
      << read_file(home_ / "second.log");
  EXPECT_TRUE(shown(first));
}

TEST_F(Instance, TheToggleHotkeyHidesAndShowsMainAlsoWithNumLockOn) {
  const pid_t app = launch("app.log");
  ASSERT_TRUE(wait_until([&] { return revealed(app); }, 90s)) << logs("app.log");
  for (const bool num_lock : {false, true}) {
    SCOPED_TRACE(num_lock ? "NumLock on" : "NumLock off");
    if (num_lock) xdotool("key Num_Lock");
    xdotool("key ctrl+shift+o");
    EXPECT_TRUE(wait_until([&] { return !shown(app); }, 60s));
    xdotool("key ctrl+shift+o");
    EXPECT_TRUE(wait_until([&] { return shown(app); }, 60s));
  }
}

TEST_F(Instance, AFailingHotkeyRegistrationWarnsOnceAndTheStartGoesOn) {
  // X grabs never fire in a Wayland session, so the hotkeys' plugin refuses to start there.
  const pid_t app = launch("app.log", {{"WAYLAND_DISPLAY", "wayland-test"}});
  ASSERT_TRUE(wait_until([&] { return shown(app); }, 90s)) << logs("app.log");
  std::this_thread::sleep_for(500ms);
  std::istringstream log(read_file(home_ / "app.log"));
  std::vector<std::string> warnings;
  for (std::string line; std::getline(log, line);)
    if (line.starts_with("[warn]")) warnings.push_back(line);
  ASSERT_EQ(warnings.size(), 1u) << read_file(home_ / "app.log");
  EXPECT_TRUE(warnings[0].starts_with("[warn] global-shortcut plugin init failed; hotkeys disabled this run: "))
      << warnings[0];
  EXPECT_EQ(waitpid(app, nullptr, WNOHANG), 0) << "the program still runs";
}

}  // namespace
}  // namespace e2e
