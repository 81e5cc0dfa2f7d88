// The to-do model's calendar and time-zone code inside the real program's web view, whose Intl
// and time-zone data are WebKit's rather than Node's: the same cases the web unit tests run,
// built into one script and run in the signed-out main window in a zone with daylight saving.
#include <stdlib.h>

#include <fstream>
#include <sstream>

#include "session_test_base.hpp"

namespace e2e {
namespace {

constexpr const char* kTimeZone = "America/New_York";

class TodoCalendar : public SessionTest {
 protected:
  TodoCalendar() : SessionTest(QUILVANE_PATH) {}

  void SetUp() override {
    setenv("TZ", kTimeZone, 1);
    SessionTest::SetUp();
  }
  void TearDown() override {
    SessionTest::TearDown();
    unsetenv("TZ");
  }

  static std::string cases_script() {
    std::ifstream in(TODO_CALENDAR_SCRIPT);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

TEST_F(TodoCalendar, CalendarCasesHoldInTheProgramsWebView) {
  const std::string script = cases_script();
  ASSERT_FALSE(script.empty()) << "the cases script was not built: " << TODO_CALENDAR_SCRIPT;
  auto answer = driver_->execute(script +
                                 "\nreturn {count: quilvaneTodoCalendar.calendarCaseCount,"
                                 " zone: quilvaneTodoCalendar.CASE_TIME_ZONE,"
                                 " mismatches: quilvaneTodoCalendar.calendarMismatches()};");
  ASSERT_TRUE(answer) << answer.error();
  EXPECT_EQ((*answer)["zone"], kTimeZone);
  EXPECT_GT((*answer)["count"].get<int>(), 10);
  EXPECT_EQ((*answer)["mismatches"], nlohmann::json::array()) << answer->dump(2);
}

}  // namespace
}  // namespace e2e
