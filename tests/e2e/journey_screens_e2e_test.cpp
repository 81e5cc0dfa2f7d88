// Journeys through the main window's screens: every section of the sidebar there and back, every
// entry of the account menu, and every section of the settings panel, each drawing its own content.
#include <string>
#include <vector>

#include "journey.hpp"

namespace e2e {
namespace {

// Walks the sidebar, the account menu and the settings panel by clicking elements in the page and
// checking where each click leads. Targets are JavaScript expressions kept as strings, and a
// Screen pairs a route with an expression for an element that belongs there. Two tables feed the
// looping tests, while the feedback and theme tests spell out their steps. The settings, message
// and feedback dialogs keep the route "/", so there the expression alone tells the screens apart.
// Where a test goes on after a dialog, close_dialog comes before the account menu is opened again.
class JourneyScreens : public JourneyTest {
 protected:
  // Closes the open dialog with its close button.
  testing::AssertionResult close_dialog() {
    if (auto closed = click("document.querySelector('.kit-dialog-header .kit-icon-button')"); !closed) return closed;
    // The expression is false while the dialog is in the page and the string 'closed' once it has
    // gone, so nothing else passes the comparison.
    const auto gone = wait_for("!document.querySelector('.kit-dialog') && 'closed'");
    if (gone != "closed") return testing::AssertionFailure() << "the dialog stayed open";
    return healthy();
  }
};

// Order counts in the table below: header-rarid stays last, because the way back starts one before
// it and the account menu test takes the home screen from back(). Four sections share one title
// selector and differ by route alone.
struct SidebarSection {
  std::string id;  // the section button's id
  Screen screen;
};

// The placeholder screens draw their page frame's title until their area is built.
const std::vector<SidebarSection> kSidebarSections = {
    {"header-todo", {"/todo", "document.querySelector('.todo-page')"}},
    {"header-random-review", {"/random-review", "document.querySelector('.kit-page-title')"}},
    {"header-random-walk", {"/random-walk", "document.querySelector('.kit-page-title')"}},
    {"header-weekly-report", {"/insight", "document.querySelector('.kit-page-title')"}},
    {"header-attachments", {"/attachments", "document.querySelector('.kit-page-title')"}},
    {"header-rarid", {"/", "document.querySelector('.memo-view')"}},
};

TEST_F(JourneyScreens, EverySidebarSectionThereAndBack) {
  for (const auto& section : kSidebarSections) {
    ASSERT_TRUE(click("document.getElementById('" + section.id + "')"));
    ASSERT_TRUE(arrive(section.screen, "sidebar-" + section.id));
  }
  // Back through them, from the last one but one.
  for (auto it = kSidebarSections.rbegin() + 1; it != kSidebarSections.rend(); ++it) {
    ASSERT_TRUE(click("document.getElementById('" + it->id + "')"));
    ASSERT_TRUE(arrive(it->screen));
  }
}

struct MenuEntry {
  std::string label;
  Screen screen;
  bool dialog;  // it opens a dialog over the home screen
};

// The dialog entries expect the route "/", so they come before Recycle Bin, which leaves for
// "/archived".
const std::vector<MenuEntry> kAccountMenu = {
    {"Settings", {"/", "document.querySelector('.setting-panel-body')"}, true},
    {"Message Center", {"/", "document.querySelector('.layout-notifications-panel .kit-dialog-body')"}, true},
    {"Keyboard Shortcuts", {"/", "document.querySelector('.setting-panel-body')"}, true},
    {"Contact Us", {"/", "document.querySelector('.setting-panel-body')"}, true},
    {"Recycle Bin", {"/archived", "document.querySelector('.memo-list-title')"}, false},
};

TEST_F(JourneyScreens, EveryAccountMenuEntryOpensItsScreen) {
  for (const auto& entry : kAccountMenu) {
    ASSERT_TRUE(account_menu(entry.label)) << entry.label;
    ASSERT_TRUE(arrive(entry.screen, "account-menu-" + entry.label)) << entry.label;
    // Recycle Bin opens a page, with no dialog button for close_dialog to click.
    if (entry.dialog) {
      ASSERT_TRUE(close_dialog()) << entry.label;
    }
  }
  ASSERT_TRUE(click("document.getElementById('header-rarid')"));
  ASSERT_TRUE(arrive(kSidebarSections.back().screen));
}

// Both ways to the feedback view, the account menu's and the About section's; a feedback sent shows
// in the view as the start of its conversation.
TEST_F(JourneyScreens, FeedbackOpensItsViewAndSends) {
  ASSERT_TRUE(account_menu("Feedback"));
  ASSERT_TRUE(arrive({"/", "document.querySelector('.feedback-form')"}, "feedback-compose"));
  ASSERT_TRUE(type("document.querySelector('.feedback-form textarea')", "The journey found its way."));
  ASSERT_TRUE(click("document.querySelector('.feedback-form button[type=submit]')"));
  // Finds no item until the thread holds the message typed above, so the two texts must change
  // together.
  ASSERT_TRUE(arrive({"/",
                      "[...document.querySelectorAll('.feedback-thread li')].find((e) => "
                      "e.textContent.includes('The journey found its way.'))"},
                     "feedback-sent"));
  ASSERT_TRUE(close_dialog());
  ASSERT_TRUE(account_menu("Settings"));
  ASSERT_TRUE(click("[...document.querySelectorAll('.setting-panel-tab')].find((e) => e.textContent === 'About')"));
  ASSERT_TRUE(
      click("[...document.querySelectorAll('.setting-panel-body .setting-row')].find((e) => "
            "e.textContent.startsWith('Feedback'))"));
  ASSERT_TRUE(arrive({"/", "document.querySelector('.feedback-form')"}, "feedback-from-about"));
}

TEST_F(JourneyScreens, EverySettingsSectionDrawsItsBody) {
  ASSERT_TRUE(account_menu("Settings"));
  // Counting the tabs in the page takes in sections added later; zero fails here, since the loop
  // would then check nothing.
  const auto count = wait_for("document.querySelectorAll('.setting-panel-tab').length");
  ASSERT_TRUE(count.is_number() && count.get<int>() > 0) << count.dump();
  for (int i = 0; i < count.get<int>(); ++i) {
    const std::string tab = "document.querySelectorAll('.setting-panel-tab')[" + std::to_string(i) + "]";
    ASSERT_TRUE(click(tab));
    // Waits until the clicked tab is the current one, because the body selector below matches the
    // previous section's content just as well. The value is the tab's label, kept for the failure
    // message.
    const auto label = wait_for(tab + ".getAttribute('aria-current') === 'page' && " + tab + ".textContent");
    ASSERT_TRUE(arrive({"/", "document.querySelector('.setting-panel-body > *')"}, "settings-" + std::to_string(i)))
        << label.dump();
  }
}

TEST_F(JourneyScreens, TheThemeSectionOffersTheFiveThemesAndPicksOne) {
  ASSERT_TRUE(account_menu("Settings"));
  ASSERT_TRUE(click("[...document.querySelectorAll('.setting-panel-tab')].find((e) => e.textContent === 'Theme')"));
  ASSERT_TRUE(arrive({"/", "document.querySelector('.theme-picker')"}, "settings-theme"));
  // Joins the cards in page order as theme:label, such as "default:Minimal White", so a reordered
  // card fails too.
  EXPECT_EQ(wait_for("[...document.querySelectorAll('.theme-card')].map((e) => e.dataset.previewTheme + ':' + "
                     "e.querySelector('.theme-card-label').textContent).join(',')"),
            "default:Minimal White,paper:Warm Paper,forest-moss:Forest,ink-paper:Ink Paper,twilight-lavender:Twilight");
  ASSERT_TRUE(click("document.querySelector('.theme-card[data-theme-id=forest]')"));
  // The card's id is "forest" but the document's theme is "forest-moss"; the checked card's id is
  // returned only once that theme is applied.
  EXPECT_EQ(wait_for("document.documentElement.dataset.theme === 'forest-moss' && "
                     "document.querySelector('.theme-card[aria-checked=true]').dataset.themeId"),
            "forest");
  ASSERT_TRUE(arrive({"/", "document.querySelector('.theme-picker')"}, "settings-theme-forest"));
}

}  // namespace
}  // namespace e2e
