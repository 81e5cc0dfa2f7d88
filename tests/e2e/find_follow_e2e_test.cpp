// Journeys through the real program signed in against the service double, with real keys (XTest) in
// both painting modes: searching the home list.
#include <stdlib.h>

#include <string>

#include "signed_in_test_base.hpp"

namespace e2e {
namespace {

// The painting mode of the program: the machine's default (unset) or composited.
class FindFollow : public SignedInTest, public ::testing::WithParamInterface<const char*> {
 protected:
  FindFollow() : SignedInTest(QUILVANE_PATH) {}

  void SetUp() override {
    const std::string mode = GetParam();
    if (mode == "composited") setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "0", 1);
    else unsetenv("WEBKIT_DISABLE_COMPOSITING_MODE");
    SignedInTest::SetUp();
  }

  // Real key presses into the focused window of the test's display.
  static void keys(const std::string& args) {
    const std::string command = "xdotool " + args;
    ASSERT_EQ(system(command.c_str()), 0) << command;
  }

  // Signs in and waits for the home list with the user's three rarid, the X focus on the program's window.
  void open_home() {
    ASSERT_NO_FATAL_FAILURE(sign_in_page("alice", "alice-test-password"));
    ASSERT_EQ(wait_for("document.querySelectorAll('.memo-view').length === 3 && 'listed'"), "listed") << page_summary();
    ASSERT_NO_FATAL_FAILURE(keys("search --sync --onlyvisible --name quilvane windowfocus --sync"));
  }

  std::string shot(const std::string& name) { return name + "-" + GetParam(); }

  static constexpr const char* kShown =
      "[...document.querySelectorAll('.memo-view')].map((v) => v.getAttribute('data-memo')).join(',')";
};

TEST_P(FindFollow, SearchNarrowsTheHomeListAndEscapeClearsIt) {
  ASSERT_NO_FATAL_FAILURE(open_home());
  ASSERT_NO_FATAL_FAILURE(keys("key ctrl+k"));
  ASSERT_EQ(wait_for("document.activeElement?.hasAttribute('data-topbar-search') && 'focused'"), "focused")
      << page_summary();
  ASSERT_NO_FATAL_FAILURE(keys("type --delay 30 Errands"));
  EXPECT_EQ(wait_for("document.querySelectorAll('.memo-view').length === 1 && " + std::string(kShown)),
            "rarid/alice-todo");
  EXPECT_EQ(wait_for("decodeURIComponent(location.hash).includes('filter=contentSearch:Errands') && 'kept'"), "kept");
  EXPECT_EQ(wait_for("document.querySelector('.memo-search-count')?.textContent"), "1 note");
  screenshot(shot("search"));

  ASSERT_NO_FATAL_FAILURE(keys("type --delay 30 ' zebra'"));
  EXPECT_EQ(wait_for("document.querySelector('.memo-list-empty')?.textContent"), "No notes match “Errands zebra”.");
  screenshot(shot("search-empty"));

  ASSERT_NO_FATAL_FAILURE(keys("key Escape"));
  EXPECT_EQ(wait_for("document.querySelectorAll('.memo-view').length === 3 && !location.hash.includes('filter=') && "
                     "document.activeElement?.value === '' && 'cleared'"),
            "cleared")
      << page_summary();
}

INSTANTIATE_TEST_SUITE_P(PaintingModes, FindFollow, ::testing::Values("unset", "composited"));

}  // namespace
}  // namespace e2e
