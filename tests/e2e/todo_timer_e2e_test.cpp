// The focus timer in two windows of the real program, signed in against the service double: a timer
// started from the task detail of main's to-do page shows in a second window's to-do page through
// the "storage" event, a pause there reaches main, and a reload keeps the timer.
#include <string>

#include "signed_in_test_base.hpp"

namespace e2e {
namespace {

using nlohmann::json;

// Opens the detail of "write the report" when the page is in its wide layout (the narrow one shows
// the running timer in its bar).
constexpr const char* kOpenDetail = R"((() => {
  if (!document.querySelector('[data-layout="wide"]')) return !!document.querySelector('[data-layout="narrow"]');
  if (document.querySelector('.todo-detail[aria-label="write the report"]')) return true;
  [...document.querySelectorAll(".todo-row-title")].find((e) => e.textContent === "write the report")?.click();
  return false;
})())";
// The timer's state text ("Running" or "Paused") in the detail or the bar, else null.
constexpr const char* kRunState =
    R"((document.querySelector(".todo-detail .todo-run-state, .todo-run-bar .todo-run-state")
  ?.children[1]?.textContent ?? null))";

class TodoTimerShell : public SignedInTest {
 protected:
  TodoTimerShell() : SignedInTest(QUILVANE_PATH) {}

  void open_todo() {
    ASSERT_TRUE(driver_->execute(R"(location.hash = "#/todo"; return null;)"));
    ASSERT_EQ(wait_for(kOpenDetail), true);
  }
  json state() { return wait_for(std::string(kRunState)); }
  json state_is(const std::string& text) { return wait_for(std::string(kRunState) + " === " + json(text).dump()); }
};

TEST_F(TodoTimerShell, ATimerStartedInOneWindowShowsInTheOtherAndOutlivesAReload) {
  ASSERT_TRUE(service_->control(
      "seed", {{"rarid", {{{"id", "plan"}, {"creator", "alice"}, {"content", "Plan\n\n- [ ] write the report\n"}}}}}));
  ASSERT_NO_FATAL_FAILURE(sign_in_page("alice", "alice-test-password"));
  ASSERT_TRUE(wait_for(R"(document.getElementById("main-content") !== null)"));
  const auto main = driver_->window_handle();
  ASSERT_TRUE(main) << main.error();

  ASSERT_EQ(invoke("open_note_window", {{"name", "rarid/plan"}}).contains("ok"), true);
  ASSERT_TRUE(switch_to_view("#/note-window/plan"));
  const auto other = driver_->window_handle();
  ASSERT_TRUE(other) << other.error();
  ASSERT_NO_FATAL_FAILURE(open_todo());

  ASSERT_TRUE(driver_->switch_to_window(*main));
  ASSERT_NO_FATAL_FAILURE(open_todo());
  ASSERT_EQ(wait_for(R"(!!document.querySelector(".todo-detail .todo-run-start"))"), true);
  run(R"(document.querySelector(".todo-detail .todo-run-start").click(); done(null);)");
  ASSERT_EQ(state_is("Running"), true);
  screenshot("todo-timer-main");

  ASSERT_TRUE(driver_->switch_to_window(*other));
  ASSERT_EQ(state_is("Running"), true) << state();
  run(R"([...document.querySelectorAll(".todo-run-button")].find((b) => b.textContent === "Pause").click(); done(null);)");
  ASSERT_EQ(state_is("Paused"), true);

  ASSERT_TRUE(driver_->switch_to_window(*main));
  ASSERT_EQ(state_is("Paused"), true) << state();
  run(R"([...document.querySelectorAll(".todo-run-button")].find((b) => b.textContent === "Resume").click(); done(null);)");
  ASSERT_EQ(state_is("Running"), true);
  ASSERT_NO_FATAL_FAILURE(reload());
  ASSERT_EQ(wait_for(kOpenDetail), true);
  ASSERT_EQ(state_is("Running"), true) << state();

  ASSERT_TRUE(driver_->switch_to_window(*other));
  ASSERT_EQ(state_is("Running"), true) << state();
}

}  // namespace
}  // namespace e2e
