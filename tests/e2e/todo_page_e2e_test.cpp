// The real program's to-do page against the service double, in its wide layout: the quick filters
// fill the sidebar's lower area in place of the tag list.

#include <string>

#include "signed_in_test_base.hpp"

namespace e2e {
namespace {

class TodoPageShell : public SignedInTest {
 protected:
  TodoPageShell() : SignedInTest(QUILVANE_PATH) {}
};

TEST_F(TodoPageShell, ShowsItsTasksWithTheQuickFiltersInTheSidebar) {
  ASSERT_NO_FATAL_FAILURE(sign_in_page("alice", "alice-test-password"));
  ASSERT_TRUE(wait_for(R"(document.getElementById("main-content") !== null)"));
  ASSERT_TRUE(driver_->execute(R"(location.hash = "#/todo"; return null;)"));
  EXPECT_EQ(wait_for(R"(document.querySelector('[data-layout="wide"]') !== null &&
      document.querySelector('.sidebar-todo-slot .todo-sidebar-section') !== null && "wide")"),
            "wide");
  screenshot("todo-wide");
}

}  // namespace
}  // namespace e2e
