// The real program signed in against the service double: a memo card's menu opens the memo in a
// note window of its own, and the panels and pages over the signed-in shell draw (with
// QUILVANE_SCREENSHOTS set to a folder, each goes there as a picture of the screen).
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "signed_in_test_base.hpp"

namespace e2e {
namespace {

// Both tests sign in as alice, then drive the shell with scripts run in the page. The shell draws
// on its own time, so each click comes after a wait for the element, or the panel around it, to
// exist.
class PanelsQuilvane : public SignedInTest {
 protected:
  PanelsQuilvane() : SignedInTest(QUILVANE_PATH) {}
};

TEST_F(PanelsQuilvane, ACardMenuEntryOpensTheMemoInANoteWindow) {
  ASSERT_NO_FATAL_FAILURE(sign_in_page("alice", "alice-test-password"));
  // The double negation turns the found element into a plain true, which can be compared here; the
  // element itself could not.
  ASSERT_EQ(wait_for(R"(!!document.querySelector('.memo-view[data-memo="rarid/alice-first"] .kit-menu-trigger'))"),
            true);
  run(R"(document.querySelector('.memo-view[data-memo="rarid/alice-first"] .kit-menu-trigger').click(); done(null);)");
  // This is a substring check over the joined labels, while the click below needs an entry whose
  // whole text matches.
  ASSERT_EQ(wait_for("[...document.querySelectorAll('[role=menuitem]')].map((e) => e.textContent).join('|')"
                     ".includes('Open in new window')"),
            true);
  run(R"([...document.querySelectorAll('[role=menuitem]')].find((e) => e.textContent === 'Open in new window').click();
    done(null);)");
  // From here on, scripts and the screenshot act on the note window instead of the main one.
  ASSERT_TRUE(switch_to_view("#/note-window/alice-first"));
  EXPECT_EQ(wait_for("document.body.innerText.includes('First memo') && 'shown'"), "shown");
  screenshot("note-window");
}

TEST_F(PanelsQuilvane, TheNotificationsPanelThePagesAndTheWhatsNewToastDraw) {
  ASSERT_TRUE(service_->control(
      "seed", {{"users", {{{"username", "root"}, {"password", "root-test-password"}, {"role", "ADMIN"}}}}}));
  const auto root = service_->sign_in("root", "root-test-password");
  ASSERT_TRUE(root) << root.error();
  ASSERT_NO_FATAL_FAILURE(sign_in_page("alice", "alice-test-password"));
  // Dumped as JSON, the pair is also a valid JavaScript array literal, so the URL and token arrive
  // quoted and escaped.
  const nlohmann::json sent = {service_->url(), root->access_token};
  // Root's token sends the notification while the page stays signed in as alice. Both outcomes of
  // the fetch call done, so a failed request shows up as its error text in place of 200.
  ASSERT_EQ(run("const [url, token] = " + sent.dump() + R"(;
    fetch(url + "/lumbrel.api.v1.UserService/CreateSystemNotification", {
      method: "POST",
      headers: {"content-type": "application/json", authorization: "Bearer " + token},
      body: JSON.stringify({title: "Maintenance tonight", content: "The service pauses at ten.", link: ""}),
    }).then((r) => done(r.status), (e) => done(String(e)));)"),
            200);

  // The account menu's "Message Center" (it shows the unread count beside it).
  ASSERT_EQ(wait_for("!!document.querySelector('.sidebar-account-row .kit-menu-trigger')"), true);
  run("document.querySelector('.sidebar-account-row .kit-menu-trigger').click(); done(null);");
  ASSERT_EQ(wait_for("!!document.querySelector('.sidebar [role=menuitem]')"), true);
  run("[...document.querySelectorAll('.sidebar [role=menuitem]')].find((e) => e.textContent.startsWith('Message "
      "Center')).click(); done(null);");
  // The && chain yields its last operand, the first tab's label, once the text is there; one
  // notification sent gives "Unread (1)".
  EXPECT_EQ(wait_for("document.querySelector('.layout-notifications-panel')?.innerText.includes('Maintenance tonight') "
                     "&& document.querySelector('.layout-notifications-panel [role=tab]')?.textContent"),
            "Unread (1)");
  screenshot("notifications-panel");
  run("document.querySelector('.layout-notifications-panel .kit-dialog-header button').click(); done(null);");
  // The panel shows the same "Maintenance tonight" that the inbox check looks for in the whole
  // body, so it must be gone first.
  ASSERT_EQ(wait_for("!document.querySelector('.layout-notifications-panel')"), true);

  run("location.hash = '#/stats'; done(null);");
  EXPECT_EQ(wait_for("document.querySelector('.setting-page-title')?.textContent === 'Statistics' && "
                     "document.body.innerText.includes('Total rarid')"),
            true);
  screenshot("stats-page");
  run("location.hash = '#/inbox'; done(null);");
  // "1 unread" also shows that opening and closing the panel did not mark the notification as
  // read.
  EXPECT_EQ(
      wait_for(
          "document.body.innerText.includes('Maintenance tonight') && document.body.innerText.includes('1 unread')"),
      true);
  screenshot("inbox-page");

  // The toast is expected after a reload with 0.0.1 stored as the version last seen.
  ASSERT_NO_FATAL_FAILURE(reload("localStorage.setItem('whats-new-seen-version', '0.0.1'); location.hash = '#/';"));
  EXPECT_EQ(wait_for("[...document.querySelectorAll('button')].some((b) => b.textContent === \"See what's new\")"),
            true);
  screenshot("whats-new-toast");
  run("[...document.querySelectorAll('button')].find((b) => b.textContent === \"See what's new\").click(); "
      "done(null);");
  EXPECT_EQ(wait_for("!!document.querySelector('.setting-changelog')"), true);
  screenshot("changelog-from-whats-new");
}

}  // namespace
}  // namespace e2e
