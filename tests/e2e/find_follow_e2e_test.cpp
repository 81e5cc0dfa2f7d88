// Journeys through the real program signed in against the service double, with real keys (XTest) in
// both painting modes: searching the home list, following a footnote and the skip link.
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

  // A real click at the middle of the first element `selector` finds (the view fills the window's top left).
  void click_on(const std::string& selector) {
    const auto at = run("const e = document.querySelector(" + nlohmann::json(selector).dump() + R"();
      if (!e) return done(null);
      e.scrollIntoView({block: "nearest"});
      const r = e.getBoundingClientRect();
      done([Math.round(window.screenX + r.left + r.width / 2), Math.round(window.screenY + r.top + r.height / 2)]);)");
    ASSERT_TRUE(at.is_array()) << "nothing matches " << selector << "\n" << page_summary();
    ASSERT_NO_FATAL_FAILURE(keys("mousemove --sync " + std::to_string(at[0].get<int>()) + " " +
                                 std::to_string(at[1].get<int>()) + " click 1"));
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

TEST_P(FindFollow, AFootnoteAndTheSkipLinkMoveInsideThePage) {
  ASSERT_NO_FATAL_FAILURE(open_home());
  ASSERT_NO_FATAL_FAILURE(click_on("[data-testid=memo-composer] [contenteditable=true]"));
  ASSERT_NO_FATAL_FAILURE(keys("type --delay 20 'Water boils at 100 degrees[^1]'"));
  ASSERT_NO_FATAL_FAILURE(keys("key Return Return"));
  ASSERT_NO_FATAL_FAILURE(keys("type --delay 20 '[^1]: At sea level.'"));
  ASSERT_NO_FATAL_FAILURE(keys("key ctrl+Return"));
  ASSERT_EQ(wait_for("!!document.querySelector('.memo-view a[data-footnote-ref]') && 'saved'"), "saved")
      << page_summary();
  const std::string route = run("done(location.hash);");

  ASSERT_NO_FATAL_FAILURE(click_on(".memo-view a[data-footnote-ref]"));
  EXPECT_EQ(
      wait_for("document.activeElement?.id === 'user-content-fn-1' && "
               "document.activeElement.closest('.memo-view') === "
               "document.querySelector('.memo-view a[data-footnote-ref]').closest('.memo-view') && 'at the note'"),
      "at the note")
      << page_summary();
  EXPECT_EQ(run("done(location.hash);"), route);
  screenshot(shot("footnote"));

  ASSERT_NO_FATAL_FAILURE(click_on(".memo-view a[data-footnote-backref]"));
  EXPECT_EQ(wait_for("document.activeElement?.hasAttribute('data-footnote-ref') && 'back'"), "back") << page_summary();
  EXPECT_EQ(run("done(location.hash);"), route);

  // Tab from the top of the page reaches the skip link first.
  run("document.activeElement.blur(); done(null);");
  ASSERT_NO_FATAL_FAILURE(keys("key Tab"));
  ASSERT_EQ(wait_for("document.activeElement?.classList.contains('layout-skip-link') && 'skip'"), "skip");
  ASSERT_NO_FATAL_FAILURE(keys("key Return"));
  EXPECT_EQ(wait_for("document.activeElement?.id === 'main-content' && 'main'"), "main") << page_summary();
  EXPECT_EQ(run("done(location.hash);"), route);
}

INSTANTIATE_TEST_SUITE_P(PaintingModes, FindFollow, ::testing::Values("unset", "composited"));

}  // namespace
}  // namespace e2e
