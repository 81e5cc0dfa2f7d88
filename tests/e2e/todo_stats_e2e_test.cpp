// The real program's to-do stats page against the service double: today's snapshot and the month's
// completions drawn from the tasks of the user's rarid.

#include <ctime>
#include <string>

#include "signed_in_test_base.hpp"

namespace e2e {
namespace {

/** The local date `days` days from now as "YYYY-MM-DD". */
std::string local_day(int days) {
  std::time_t when = std::time(nullptr) + static_cast<std::time_t>(days) * 86400;
  std::tm parts{};
  localtime_r(&when, &parts);
  char text[11];
  std::strftime(text, sizeof text, "%Y-%m-%d", &parts);
  return text;
}

class TodoStatsShell : public SignedInTest {
 protected:
  TodoStatsShell() : SignedInTest(QUILVANE_PATH) {}
};

TEST_F(TodoStatsShell, CountsTheCompletionsOfTheMonth) {
  std::string content = "Week\n\n";
  for (const int days : {0, 0, -1, -2, -2, -2, -4, -6, -9, -15})
    content += "- [x] finished " + std::to_string(-days) + " \u2705 " + local_day(days) + "\n";
  content += "- [ ] late report \u23eb \U0001F4C5 " + local_day(-3) + "\n";
  ASSERT_TRUE(
      service_->control("seed", {{"rarid", {{{"id", "stats-week"}, {"creator", "alice"}, {"content", content}}}}}));
  ASSERT_NO_FATAL_FAILURE(sign_in_page("alice", "alice-test-password"));
  ASSERT_TRUE(wait_for(R"(document.getElementById("main-content") !== null)"));
  ASSERT_TRUE(driver_->execute(R"(location.hash = "#/todo/stats"; return null;)"));
  ASSERT_EQ(wait_for(R"(document.querySelectorAll(".stats-chart-bar").length === 7 &&
      document.querySelector(".stats-summary")?.textContent.startsWith("10 done") && "drawn")"),
            "drawn")
      << page_summary();
  // The display shows the page once the web view has painted a frame or two of it.
  ASSERT_TRUE(driver_->execute(
      R"(requestAnimationFrame(() => requestAnimationFrame(() => { window.statsPainted = true; })); return null;)"));
  ASSERT_TRUE(wait_for(R"(window.statsPainted === true)"));
  screenshot("todo-stats");
}

}  // namespace
}  // namespace e2e
