// The real program's to-do page against the service double, in its wide layout: the quick filters
// fill the sidebar's lower area in place of the tag list.
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "signed_in_test_base.hpp"

namespace e2e {
namespace {

class TodoPageShell : public SignedInTest {
 protected:
  TodoPageShell() : SignedInTest(QUILVANE_PATH) {}

  // With TODO_E2E_SCREENSHOTS set to a folder, the current view goes there as NAME.png.
  void screenshot(const std::string& name) {
    const char* dir = getenv("TODO_E2E_SCREENSHOTS");
    if (!dir) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));  // let the view paint
    auto png = driver_->screenshot_png_base64();
    ASSERT_TRUE(png) << png.error();
    const std::filesystem::path base = std::filesystem::path(dir) / name;
    std::ofstream(base.string() + ".b64") << *png;
    const std::string cmd = "base64 -d '" + base.string() + ".b64' > '" + base.string() + ".png'";
    EXPECT_EQ(system(cmd.c_str()), 0) << cmd;
  }
};

TEST_F(TodoPageShell, ShowsItsTasksWithTheQuickFiltersInTheSidebar) {
  sign_in_page("alice", "alice-test-password");
  ASSERT_TRUE(wait_for(R"(document.getElementById("main-content") !== null)"));
  ASSERT_TRUE(driver_->execute(R"(location.hash = "#/todo"; return null;)"));
  EXPECT_EQ(wait_for(R"(document.querySelector('[data-layout="wide"]') !== null &&
      document.querySelector('.sidebar-todo-slot .todo-sidebar-section') !== null && "wide")"),
            "wide");
  screenshot("todo-wide");
}

}  // namespace
}  // namespace e2e
