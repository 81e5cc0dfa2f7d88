// Printing in the real GTK shell, on a display and a session bus of each test's own: a page in a view
// no driver controls calls print_webview, the web engine's print dialog appears and is cancelled with
// Escape, and every call answers null; two quick calls open two dialogs, one after the other. The
// engine drops window.print() in a view under automation, so no WebDriver drives this page: keys do.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <ranges>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/child_process.hpp"

namespace e2e {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

class PrintDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"/usr/bin/Xvfb", "/usr/bin/dbus-daemon", "/usr/bin/xdotool", "/usr/bin/timeout"})
      if (!fs::exists(tool)) GTEST_SKIP() << tool << " is missing";
    char pattern[] = "/tmp/quilvane-print-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    home_ = pattern;
    for (const char* dir : {"data", "config", "cache", "runtime"}) fs::create_directories(home_ / dir);
    fs::permissions(home_ / "runtime", fs::perms::owner_all);
    std::string bus;
    const auto display = start_display(home_ / "xvfb.log");
    children_.push_back(display.server);
    ASSERT_FALSE(display.display.empty()) << read_file(home_ / "xvfb.log");
    children_.push_back(
        spawn({"dbus-daemon", "--session", "--nofork", "--print-address=@FD@"}, {}, home_ / "bus.log", &bus));
    ASSERT_FALSE(bus.empty()) << read_file(home_ / "bus.log");
    env_ = {{"HOME", home_.string()},
            {"XDG_DATA_HOME", (home_ / "data").string()},
            {"XDG_CONFIG_HOME", (home_ / "config").string()},
            {"XDG_CACHE_HOME", (home_ / "cache").string()},
            {"XDG_RUNTIME_DIR", (home_ / "runtime").string()},
            {"DISPLAY", display.display},
            {"DBUS_SESSION_BUS_ADDRESS", bus},
            {"NO_AT_BRIDGE", "1"}};
    children_.push_back(spawn({E2E_APP_PATH, "--print-page"}, env_, home_ / "app.log"));
    page_ = xdotool("search --sync --onlyvisible --name '^quilvane e2e$'");
    ASSERT_FALSE(page_.empty()) << read_file(home_ / "app.log");
    ASSERT_TRUE(wait_until([&] { return !lines("page: ready").empty(); }, 30s)) << read_file(home_ / "app.log");
    // A click gives the page the keyboard.
    xdotool("mousemove --window " + page_ + " 200 200 click 1");
  }

  void TearDown() override {
    for (pid_t pid : std::views::reverse(children_)) stop(pid);
    if (!home_.empty()) fs::remove_all(home_);
  }

  // The lines xdotool prints for `command` on the test's display, given at most 30 s.
  std::vector<std::string> xdotool_lines(const std::string& command) const {
    std::string line;
    for (const auto& [k, v] : env_) line += "export " + k + "='" + v + "'; ";
    line += "timeout 30 xdotool " + command + " 2>/dev/null";
    std::vector<std::string> out;
    if (FILE* p = popen(line.c_str(), "r")) {
      char buf[256];
      while (fgets(buf, sizeof buf, p)) out.emplace_back(buf, strcspn(buf, "\r\n"));
      pclose(p);
    }
    return out;
  }
  std::string xdotool(const std::string& command) const {
    auto out = xdotool_lines(command);
    return out.empty() ? std::string() : out.front();
  }

  void press(const std::string& key) { xdotool("windowfocus --sync " + page_ + " key " + key); }

  // The print dialog, once mapped ("" when none came within the bound).
  std::string dialog() const { return xdotool("search --sync --onlyvisible --name '^Print$'"); }

  // Escape in the dialog; answers whether it went away (the next one may be up already).
  bool cancel(const std::string& id) {
    xdotool("windowfocus --sync " + id + " key Escape");
    return wait_until(
        [&] { return std::ranges::count(xdotool_lines("search --onlyvisible --name '^Print$'"), id) == 0; }, 30s);
  }

  // The rest of each line of the program's output that starts with `prefix`, in order.
  std::vector<std::string> lines(const std::string& prefix) const {
    std::vector<std::string> found;
    std::istringstream in(read_file(home_ / "app.log"));
    for (std::string line; std::getline(in, line);)
      if (line.starts_with(prefix)) found.push_back(line.substr(prefix.size()));
    return found;
  }
  // The answers to print_webview the page reported, once `n` of them came (fewer after 30 s).
  std::vector<std::string> answers(std::size_t n) const {
    wait_until([&] { return lines("page: answer ").size() >= n; }, 30s);
    return lines("page: answer ");
  }

  fs::path home_;
  std::map<std::string, std::string> env_;
  std::vector<pid_t> children_;
  std::string page_;
};

TEST_F(PrintDialog, TheCallOpensTheEnginesDialogAndAnswersNullWhenItIsCancelled) {
  press("1");
  const std::string id = dialog();
  ASSERT_FALSE(id.empty()) << "no print dialog appeared\n" << read_file(home_ / "app.log");
  ASSERT_TRUE(cancel(id));
  EXPECT_EQ(answers(1), std::vector<std::string>{"null"}) << read_file(home_ / "app.log");
  // The page runs on after the cancelled dialog: another call opens the dialog again.
  press("1");
  const std::string again = dialog();
  ASSERT_FALSE(again.empty());
  ASSERT_TRUE(cancel(again));
  EXPECT_EQ(answers(2), (std::vector<std::string>{"null", "null"}));
}

TEST_F(PrintDialog, TwoQuickCallsPostTwoRequestsThatOpenADialogEach) {
  press("2");
  for (int i = 0; i < 2; ++i) {
    const std::string id = dialog();
    ASSERT_FALSE(id.empty()) << "print dialog " << i + 1 << " did not appear\n" << read_file(home_ / "app.log");
    ASSERT_TRUE(cancel(id));
  }
  EXPECT_EQ(answers(2), (std::vector<std::string>{"null", "null"})) << read_file(home_ / "app.log");
}

}  // namespace
}  // namespace e2e
