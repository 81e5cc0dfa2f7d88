// The real program's to-do page hands its reminders to the reminders plugin, with a notification
// server double on the test's own bus: with no window focused a due reminder becomes a system
// notification and, once main has the focus again, the page's next poll opens the task's detail;
// with main focused the page shows its reminder card, whose "Complete" ticks the task in its memo.
// Reminder values have minutes only: each test's reminder falls on the first minute boundary that
// leaves the sign-in enough time.
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include "signed_in_test_base.hpp"
#include "tests/e2e/child_process.hpp"

namespace e2e {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;
namespace fs = std::filesystem;

// The first whole local minute at least 90 s from now, as a reminder value.
std::string next_reminder_minute() {
  const std::time_t now = std::time(nullptr);
  std::time_t at = (now / 60 + 1) * 60;
  while (at - now < 90) at += 60;
  std::tm parts{};
  localtime_r(&at, &parts);
  char text[17];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &parts);
  return text;
}

class TodoRemindersShell : public SignedInTest {
 protected:
  TodoRemindersShell() : SignedInTest(QUILVANE_PATH) {}

  void SetUp() override {
    if (std::system("/usr/bin/python3 -c 'import dbusmock' 2>/dev/null") != 0)
      GTEST_SKIP() << "python3-dbusmock is missing";
    SignedInTest::SetUp();
  }

  // The notification server double starts when the program first calls it.
  void before_launch() override {
    const fs::path services = home_ / "data/dbus-1/services";
    fs::create_directories(services);
    std::ofstream(services / "org.freedesktop.Notifications.service")
        << "[D-BUS Service]\nName=org.freedesktop.Notifications\nExec=/usr/bin/python3 -m dbusmock --template "
           "notification_daemon -l "
        << log().string() << "\n";
  }

  fs::path log() const { return home_ / "notifications.log"; }

  // Seeds one memo task with a reminder, signs in and opens the to-do page until the task shows.
  void open_task_with_reminder() {
    const std::string content = "Chores\n\n- [ ] water the plants \u23f0 " + next_reminder_minute() + "\n";
    ASSERT_TRUE(
        service_->control("seed", {{"rarid", {{{"id", "chores"}, {"creator", "alice"}, {"content", content}}}}}));
    ASSERT_NO_FATAL_FAILURE(sign_in_page("alice", "alice-test-password"));
    ASSERT_TRUE(wait_for(R"(document.getElementById("main-content") !== null)"));
    ASSERT_TRUE(driver_->execute(R"(location.hash = "#/todo"; return null;)"));
    ASSERT_EQ(
        wait_for(
            R"([...document.querySelectorAll(".todo-row-title")].some((e) => e.textContent === "water the plants"))"),
        true)
        << page_summary();
  }

  // The memo's text on the service.
  std::string memo_on_service() {
    const json answer = run(R"(fetch(")" + service_->url() + R"(/lumbrel.api.v1.MemoService/GetMemo", {
        method: "POST",
        headers: {"content-type": "application/json", authorization: "Bearer " + localStorage.getItem("lumbrel_access_token")},
        body: JSON.stringify({name: "rarid/chores"}),
      }).then((r) => r.json()).then((memo) => done(memo.content ?? ""), (e) => done(String(e)));)");
    return answer.is_string() ? answer.get<std::string>() : answer.dump();
  }
};

TEST_F(TodoRemindersShell, WithNoWindowFocusedANotificationShowsAndTheNextPollOpensTheTask) {
  ASSERT_NO_FATAL_FAILURE(open_task_with_reminder());
  ASSERT_EQ(wait_for("document.hasFocus()"), true);
  ASSERT_EQ(invoke("toggle_main_window_visibility", json::object()), json({{"ok", nullptr}}));
  ASSERT_EQ(wait_for("!document.hasFocus()"), true);
  ASSERT_TRUE(wait_until([&] { return read_file(log()).find(" Notify ") != std::string::npos; }, 170s))
      << read_file(log());
  EXPECT_NE(read_file(log()).find(R"("water the plants" "To-do")"), std::string::npos) << read_file(log());
  ASSERT_EQ(invoke("reveal_main_window", json::object()), json({{"ok", nullptr}}));
  EXPECT_EQ(wait_for(R"(document.querySelector('.todo-detail[aria-label="water the plants"]') !== null)"), true);
  screenshot("todo-reminder-tapped");
}

TEST_F(TodoRemindersShell, WithMainFocusedTheCardShowsAndCompleteTicksTheTaskInItsMemo) {
  ASSERT_NO_FATAL_FAILURE(open_task_with_reminder());
  const auto card = [&] {
    return wait_for(R"(document.querySelector('dialog.todo-reminder-card[open]')?.querySelector('h2')?.textContent)");
  };
  json shown = card();
  if (shown.is_null()) shown = card();  // the reminder may be up to 150 s away
  ASSERT_EQ(shown, "water the plants");
  EXPECT_EQ(read_file(log()).find(" Notify "), std::string::npos) << read_file(log());
  screenshot("todo-reminder-card");
  run(R"([...document.querySelectorAll('dialog.todo-reminder-card button')].find((b) => b.textContent === "Complete").click();
    done(null);)");
  EXPECT_EQ(wait_for("!document.querySelector('dialog.todo-reminder-card')"), true);
  ASSERT_TRUE(wait_until([&] { return memo_on_service().find("- [x] water the plants") != std::string::npos; }, 60s))
      << memo_on_service();
}

}  // namespace
}  // namespace e2e
