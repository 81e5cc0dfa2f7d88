// The real program's signed-in main window: its sidebar shows the account, the sections and the
// user's tags; a tag filters the home list, the collapse handle folds the sidebar away.
#include <chrono>
#include <thread>

#include "signed_in_test_base.hpp"

namespace e2e {
namespace {

// Both tests sign in as alice against the real program, so the names, tags and memo they expect
// are those of that account.
class SidebarQuilvane : public SignedInTest {
 protected:
  SidebarQuilvane() : SignedInTest(QUILVANE_PATH) {}
};

TEST_F(SidebarQuilvane, ShowsTheAccountSectionsAndTagsAndFiltersByATag) {
  ASSERT_NO_FATAL_FAILURE(sign_in_page("alice", "alice-test-password"));
  EXPECT_EQ(wait_for("document.querySelector('.sidebar-account-name')?.textContent"), "Alice");
  EXPECT_EQ(wait_for("document.querySelector('.sidebar-avatar[data-letter]')?.textContent"), "A");
  // The wait lasts until six sections exist and then yields their ids, since && returns its last
  // operand. The ids are joined in document order, so the order of the sections is checked as
  // well.
  EXPECT_EQ(wait_for("document.querySelectorAll('.sidebar-section').length === 6 && "
                     "[...document.querySelectorAll('.sidebar-section')].map((e) => e.id).join(',')"),
            "header-rarid,header-random-review,header-random-walk,header-weekly-report,header-todo,header-attachments");
  // Sorting makes the result independent of the sidebar's own order. With no tags yet the joined
  // text is empty and therefore falsy, so the wait goes on.
  EXPECT_EQ(
      wait_for("[...document.querySelectorAll('.sidebar .tag-name')].map((e) => e.textContent).sort().join(',') || ''"),
      "#home,#inbox,#reading");

  run("[...document.querySelectorAll('.sidebar .tag-name')].find((e) => e.textContent === '#home').click(); "
      "done(null);");
  // The filter may be percent-encoded in the address, so the hash is decoded before the search.
  // Ending in a word makes success a plain string, while a timeout gives false.
  EXPECT_EQ(wait_for("decodeURIComponent(location.hash).includes('filter=tagSearch:home') && 'filtered'"), "filtered");
  EXPECT_EQ(
      wait_for("document.querySelector('.sidebar .tag-row[data-active]')?.textContent.startsWith('#home') && 'active'"),
      "active");

  run("document.querySelector('.sidebar-account-row .kit-menu-trigger').click(); done(null);");
  EXPECT_EQ(wait_for("document.querySelectorAll('.sidebar [role=menuitem]').length >= 7 && 'menu'"), "menu");
  // The menu is dismissed before the collapse handle is used, so that click is not made with the
  // menu still open.
  run("document.dispatchEvent(new KeyboardEvent('keydown', {key: 'Escape'})); done(null);");

  run("document.querySelector('.sidebar-handle').click(); done(null);");
  EXPECT_EQ(wait_for("document.querySelector('.sidebar')?.hasAttribute('data-collapsed') && 'collapsed'"), "collapsed");
}

// Follows one rename through the page, the local database and the tag list, each of which is
// updated in its own time and so is waited for separately.
TEST_F(SidebarQuilvane, RenamingATagRewritesTheMirrorAndTheService) {
  ASSERT_NO_FATAL_FAILURE(sign_in_page("alice", "alice-test-password"));
  ASSERT_EQ(
      wait_for(
          "[...document.querySelectorAll('.sidebar .tag-name')].some((e) => e.textContent === '#home') && 'listed'"),
      "listed");
  // The event bubbles, so a handler on an ancestor of the tag name receives it too.
  run(R"(const row = [...document.querySelectorAll('.sidebar .tag-name')].find((e) => e.textContent === '#home');
    row.dispatchEvent(new MouseEvent('contextmenu', {bubbles: true, clientX: 40, clientY: 300}));
    done(null);)");
  ASSERT_EQ(wait_for("!!document.querySelector('[role=menuitem]')"), true);
  // Takes the first item of the open menu, so this step relies on renaming being listed first.
  run("document.querySelector('[role=menuitem]').click(); done(null);");
  ASSERT_EQ(wait_for("!!document.querySelector('.tag-rename input')"), true);
  // The prototype's own setter is called because frameworks such as React replace the setter on
  // the element to track changes, and would then ignore the input event. The spaces around the
  // name must be trimmed: the filter below expects plain "house".
  run(R"(const input = document.querySelector('.tag-rename input');
    Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(input, ' house ');
    input.dispatchEvent(new Event('input', {bubbles: true}));
    input.dispatchEvent(new KeyboardEvent('keydown', {key: 'Enter', bubbles: true}));
    done(null);)");
  EXPECT_EQ(wait_for("decodeURIComponent(location.hash).includes('filter=tagSearch:house') && 'filtered'"), "filtered");
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPageWaitMs);
  nlohmann::json rows;
  // The database is read from the test process, outside the page, so wait_for cannot be used. The
  // loop ends early on a match; after a timeout the checks below report the last rows.
  while (std::chrono::steady_clock::now() < deadline) {
    rows = select("SELECT content, sync_status FROM memo WHERE name = 'rarid/alice-todo'");
    if (rows.is_array() && !rows.empty() && rows[0]["content"].get<std::string>().starts_with("Errands #house")) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  // Must stop the test here, because rows[0] may not be read when the result is empty or not an
  // array.
  ASSERT_TRUE(rows.is_array() && !rows.empty()) << rows.dump();
  EXPECT_TRUE(rows[0]["content"].get<std::string>().starts_with("Errands #house")) << rows.dump();
  EXPECT_EQ(rows[0]["sync_status"], "synced");
  // The service holds the renamed tag too: the user's statistics list it in place of the old one.
  EXPECT_EQ(wait_for("[...document.querySelectorAll('.sidebar .tag-name')].map((e) => e.textContent).sort().join(',') "
                     "=== '#house,#inbox,#reading' && 'renamed'"),
            "renamed");
}

}  // namespace
}  // namespace e2e
