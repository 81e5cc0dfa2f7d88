// The home composer's journey: a memo written with a tag and a task line, saved, opened and
// previewed for print, edited, archived and restored, and opened in a note window of its own.
#include <string>

#include "journey.hpp"

namespace e2e {
namespace {

class JourneyComposer : public JourneyTest {
 protected:
  // The home list's card whose text holds `text`.
  static std::string card(const std::string& text) {
    return "[...document.querySelectorAll('.memo-view')].find((e) => e.textContent.includes(" +
           nlohmann::json(text).dump() + "))";
  }
  // Picks `label` in the card menu of the card holding `text`.
  testing::AssertionResult card_menu(const std::string& text, const std::string& label) {
    if (auto opened = click(card(text) + "?.querySelector('.memo-view-header .kit-menu-trigger')"); !opened)
      return opened;
    return click("[...document.querySelectorAll('[role=menuitem]')].find((e) => e.textContent === " +
                 nlohmann::json(label).dump() + ")");
  }
  // The home list with the card holding `text`, out of its editor.
  testing::AssertionResult home_with(const std::string& text, const std::string& shot = "") {
    return arrive(
        {"/", "(() => { const c = " + card(text) + "; return c && !c.querySelector('.memo-composer') && c; })()"},
        shot);
  }
};

TEST_F(JourneyComposer, WritesOpensPrintsEditsArchivesRestoresAndOpensAMemoInItsWindow) {
  ASSERT_TRUE(type("document.querySelector('.memo-composer .cm-content')", "Journey memo #journey "));
  ASSERT_TRUE(press({kEnter}));
  ASSERT_TRUE(write("- [ ] pack the bag"));
  ASSERT_TRUE(click("document.querySelector('.memo-composer-save')"));
  ASSERT_TRUE(home_with("Journey memo", "composer-saved"));
  EXPECT_TRUE(arrive({"/", card("Journey memo") + "?.querySelector('input[type=checkbox]')"}));
  EXPECT_TRUE(arrive({"/",
                      "[...document.querySelectorAll('.sidebar .tag-name')].find((e) => "
                      "e.textContent === '#journey')"}));

  // Opened from its time, the memo shows in the side pane, whose menu holds the print preview.
  ASSERT_TRUE(click(card("Journey memo") + "?.querySelector('.memo-view-time')"));
  ASSERT_TRUE(arrive({"/", "document.querySelector('.object-pane[data-memo] .object-pane-title')"}, "composer-opened"));
  ASSERT_TRUE(click("document.querySelector('.object-pane-header .kit-menu-trigger')"));
  ASSERT_TRUE(click("[...document.querySelectorAll('[role=menuitem]')].find((e) => e.textContent === 'Print…')"));
  ASSERT_TRUE(arrive({"/", "document.querySelector('.memo-print-preview')"}, "composer-print-preview"));
  ASSERT_TRUE(press({kEscape}));
  EXPECT_EQ(wait_for("!document.querySelector('.memo-print-preview') && 'closed'"), "closed");
  ASSERT_TRUE(healthy());

  ASSERT_TRUE(card_menu("Journey memo", "Edit"));
  ASSERT_TRUE(click(card("Journey memo") + "?.querySelector('.cm-content')"));
  ASSERT_TRUE(press({kEnd}, kControl));
  ASSERT_TRUE(write(" edited"));
  ASSERT_TRUE(click(card("Journey memo") + "?.querySelector('.memo-composer-save')"));
  ASSERT_TRUE(home_with("pack the bag edited", "composer-edited"));

  ASSERT_TRUE(card_menu("Journey memo", "Move to Recycle Bin"));
  EXPECT_EQ(wait_for("!(" + card("Journey memo") + ") && 'gone'"), "gone");
  ASSERT_TRUE(click("document.querySelector('.sidebar-account-row .kit-menu-trigger')"));
  ASSERT_TRUE(
      click("[...document.querySelectorAll('.sidebar [role=menuitem]')].find((e) => "
            "e.textContent === 'Recycle Bin')"));
  ASSERT_TRUE(arrive({"/archived", card("Journey memo")}, "composer-archived"));
  ASSERT_TRUE(card_menu("Journey memo", "Restore"));
  EXPECT_EQ(wait_for("!(" + card("Journey memo") + ") && 'gone'"), "gone");
  ASSERT_TRUE(click("document.getElementById('header-rarid')"));
  ASSERT_TRUE(home_with("Journey memo"));

  ASSERT_TRUE(card_menu("Journey memo", "Open in new window"));
  ASSERT_TRUE(switch_to_view("#/note-window/"));
  ASSERT_TRUE(arrive({"/note-window/*",
                      "[...document.querySelectorAll('body *')].find((e) => "
                      "e.childElementCount === 0 && e.textContent.includes('Journey memo'))"},
                     "composer-note-window"));
}

}  // namespace
}  // namespace e2e
