// Reminders in the real program, on a display and a session bus of each test's own: with no window
// focused a due reminder becomes one system notification (its body escaped for a server that reads
// markup) whose event comes back as tapped once main has the focus again; without a notification
// server the event is fired; a server that never answers leaves the main thread free.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "session_test_base.hpp"
#include "tests/e2e/child_process.hpp"

namespace e2e {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;
namespace fs = std::filesystem;

enum class Server { None, Mock, Stuck };

class RemindersE2E : public SessionTest {
 protected:
  RemindersE2E() : SessionTest(QUILVANE_PATH) {}

  void SetUp() override {
    for (const char* tool : {"/usr/bin/Xvfb", "/usr/bin/python3"})
      if (!fs::exists(tool)) GTEST_SKIP() << tool << " is missing";
    if (std::system("/usr/bin/python3 -c 'import dbusmock' 2>/dev/null") != 0)
      GTEST_SKIP() << "python3-dbusmock is missing";
    char pattern[] = "/tmp/quilvane-reminders-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    home_ = pattern;
    const auto display = e2e::start_display(home_ / "xvfb.log");
    xvfb_ = display.server;
    ASSERT_FALSE(display.display.empty()) << read_file(home_ / "xvfb.log");
    setenv("DISPLAY", display.display.c_str(), 1);
  }

  void TearDown() override {
    driver_.reset();
    stop(xvfb_);
    SessionTest::TearDown();
  }

  // Starts the program on a bus that starts `server` when the program first calls it.
  void start(Server server) {
    const fs::path services = home_ / "data/dbus-1/services";
    fs::create_directories(services);
    const std::string exec = server == Server::Mock
                                 ? "/usr/bin/python3 -m dbusmock --template notification_daemon -l " + log().string()
                                 : "/usr/bin/python3 " STUCK_NOTIFICATIONS_PATH " " + log().string();
    if (server != Server::None)
      std::ofstream(services / "org.freedesktop.Notifications.service")
          << "[D-BUS Service]\nName=org.freedesktop.Notifications\nExec=" << exec << "\n";
    launch();
  }

  fs::path log() const { return home_ / "notifications.log"; }
  std::vector<std::string> logged() const {
    std::vector<std::string> lines;
    std::istringstream in(read_file(log()));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  // Hides main once the page's own reveal has shown and focused it: no window of the program has
  // the focus then.
  void unfocus() {
    ASSERT_EQ(wait_for("document.hasFocus()"), true);
    ASSERT_EQ(invoke("toggle_main_window_visibility", json::object()), json({{"ok", nullptr}}));
    ASSERT_EQ(wait_for("!document.hasFocus()"), true);
  }
  void focus() {
    ASSERT_EQ(invoke("reveal_main_window", json::object()), json({{"ok", nullptr}}));
    ASSERT_EQ(wait_for("document.hasFocus()"), true);
  }

  // Hands over one reminder due `in_ms` from now.
  void schedule(int in_ms, const std::string& title, const std::string& body) {
    const json r = {
        {"id", "r1"}, {"taskKey", "rarid/1:0"}, {"reminder", "2026-06-15 08:00"}, {"title", title}, {"body", body}};
    auto answer = run("const r = " + r.dump() + "; r.atMs = Date.now() + " + std::to_string(in_ms) +
                      ";\nwindow.shellBridge.invoke('plugin:quilvane-reminders|sync_reminders', {requests: [r]})"
                      ".then(v => done({ok: v}), e => done({rejected: e}));");
    ASSERT_EQ(answer, json({{"ok", nullptr}}));
  }

  // Polls take_pending_events until it hands something out; answers that.
  json next_events() {
    return run(R"(const until = Date.now() + 25000;
      const poll = () => window.shellBridge.invoke("plugin:quilvane-reminders|take_pending_events", {}).then(e =>
        e.fired.length || e.tapped.length || Date.now() > until ? done(e) : setTimeout(poll, 50), e => done({rejected: e}));
      poll();)");
  }

  json take() { return invoke("plugin:quilvane-reminders|take_pending_events", json::object()); }

  const json kEvent = {{"id", "r1"}, {"reminder", "2026-06-15 08:00"}, {"taskKey", "rarid/1:0"}};
  pid_t xvfb_ = -1;
};

TEST_F(RemindersE2E, UnfocusedReminderShowsOneEscapedNotificationAndComesBackTapped) {
  start(Server::Mock);
  ASSERT_NO_FATAL_FAILURE(unfocus());
  schedule(2000, "Water <the> plants", "Soil & <b>dry</b>");
  ASSERT_TRUE(wait_until([&] { return read_file(log()).find(" Notify ") != std::string::npos; }, 20s));
  std::vector<std::string> notified;
  for (const auto& line : logged())
    if (line.find(" Notify ") != std::string::npos) notified.push_back(line);
  ASSERT_EQ(notified.size(), 1u) << read_file(log());
  EXPECT_NE(notified[0].find(R"("Water <the> plants" "Soil &amp; &lt;b&gt;dry&lt;/b&gt;")"), std::string::npos)
      << notified[0];
  // It names the installed desktop entry and carries the program's icon.
  EXPECT_NE(notified[0].find(R"("desktop-entry": "quilvane")"), std::string::npos) << notified[0];
  EXPECT_NE(notified[0].find(R"("image-data")"), std::string::npos) << notified[0];
  EXPECT_EQ(take(), json({{"ok", {{"fired", json::array()}, {"tapped", json::array()}}}}));
  ASSERT_NO_FATAL_FAILURE(focus());
  EXPECT_EQ(next_events(), json({{"fired", json::array()}, {"tapped", {kEvent}}}));
  EXPECT_EQ(take(), json({{"ok", {{"fired", json::array()}, {"tapped", json::array()}}}}));
}

TEST_F(RemindersE2E, WithoutANotificationServerTheEventIsFired) {
  start(Server::None);
  ASSERT_NO_FATAL_FAILURE(unfocus());
  schedule(500, "Stretch", "");
  EXPECT_EQ(next_events(), json({{"fired", {kEvent}}, {"tapped", json::array()}}));
}

TEST_F(RemindersE2E, AServerThatNeverAnswersLeavesTheMainThreadFree) {
  start(Server::Stuck);
  ASSERT_NO_FATAL_FAILURE(unfocus());
  schedule(500, "Stretch", "Now");
  // The delivery is waiting for the server; the page's calls are still answered, and the event has
  // not failed over to fired, which a blocked main thread would only answer after.
  ASSERT_TRUE(wait_until([&] { return !logged().empty(); }, 20s));
  EXPECT_EQ(invoke("plugin:quilvane-reminders|capabilities", json::object()),
            json({{"ok", {{"canScheduleExact", true}, {"platform", "linux"}, {"supportsSystemNotifications", true}}}}));
  EXPECT_EQ(take(), json({{"ok", {{"fired", json::array()}, {"tapped", json::array()}}}}));
}

}  // namespace
}  // namespace e2e
