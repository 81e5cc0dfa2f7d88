// The to-do page's journey: a task added in the capture bar, its detail opened, the task ticked;
// the same inside a list of the user's own, whose icon its menus show; a title typed in the detail
// just before a tick or a skip, written with it; a task box ticked in a memo card and in the editor.
#include <chrono>
#include <ctime>
#include <string>

#include "child_process.hpp"
#include "journey.hpp"

namespace e2e {
namespace {

class JourneyTodo : public JourneyTest {
 protected:
  static std::string row(const std::string& title) {
    return "[...document.querySelectorAll('.todo-row')].find((e) => e.querySelector('.todo-row-title')?.textContent"
           ".includes(" +
           nlohmann::json(title).dump() + "))";
  }
  // On the to-do page: adds `title` in the capture bar, opens its detail and ticks it.
  void add_open_and_tick(const std::string& title, const std::string& shot) {
    ASSERT_TRUE(type("document.querySelector('.todo-capture-input')", title));
    ASSERT_TRUE(press({kEnter}));
    ASSERT_TRUE(arrive({"/todo", row(title)}, shot + "-added"));
    ASSERT_TRUE(click(row(title) + "?.querySelector('.todo-row-title')"));
    ASSERT_TRUE(arrive({"/todo", "document.querySelector('.todo-detail:not([data-empty])')"}, shot + "-detail"));
    EXPECT_EQ(wait_for("document.querySelector('.todo-detail:not([data-empty])').getAttribute('aria-label')"), title);
    ASSERT_TRUE(click(row(title) + "?.querySelector('.todo-check')"));
    ASSERT_TRUE(arrive({"/todo", row(title) + "?.querySelector('.todo-row-title[data-closed]')"}, shot + "-ticked"));
  }
};

TEST_F(JourneyTodo, AddsATaskOpensItsDetailAndTicksIt) {
  ASSERT_TRUE(click("document.getElementById('header-todo')"));
  ASSERT_TRUE(arrive({"/todo", "document.querySelector('.todo-page')"}));
  ASSERT_NO_FATAL_FAILURE(add_open_and_tick("water the plants", "todo"));
}

TEST_F(JourneyTodo, AddsATaskInAListOfOnesOwnOpensItsDetailAndTicksIt) {
  ASSERT_TRUE(click("document.getElementById('header-todo')"));
  ASSERT_TRUE(arrive({"/todo", "document.querySelector('.todo-page')"}));
  ASSERT_TRUE(click("document.querySelector('.todo-sidebar-add[aria-label=\"New list\"]')"));
  ASSERT_TRUE(type("document.querySelector('input[placeholder=\"Name this list\"]')", "Trip"));
  ASSERT_TRUE(click("[...document.querySelectorAll('button')].find((e) => e.textContent === 'Save list')"));
  // The new list opens at once: its row is the current one (a click on it would close it again).
  ASSERT_TRUE(arrive({"/todo",
                      "[...document.querySelectorAll('.sidebar-todo-slot [aria-current=page]')].find((e) => "
                      "e.textContent.includes('Trip'))"}));
  ASSERT_TRUE(arrive({"/todo", "document.querySelector('.todo-capture-input[placeholder*=\"Trip\"]')"}, "todo-list"));
  ASSERT_NO_FATAL_FAILURE(add_open_and_tick("pack the tent", "todo-list"));
  // The capture bar's list submenu shows the list with its icon.
  ASSERT_TRUE(click("document.querySelector('[data-testid=capture-chip]')"));
  ASSERT_TRUE(click("document.querySelector('.todo-capture-menu [aria-haspopup=menu]')"));
  ASSERT_TRUE(
      arrive({"/todo", "document.querySelector('.todo-capture-lists [aria-checked=true] svg')?.closest('button')"},
             "todo-list-menu"));
}

// Over a note with a repeating task and one whose reminder fell due a minute ago, besides the
// double's own: the reminder card completes its task without the completion prompt, a title typed
// in the detail just before a tick or "Skip this one" is written with it, a timer's toast keeps off
// the detail's timer buttons, and a task box in a memo card and one in the memo editor tick their task.
class JourneyTodoEdits : public JourneyTodo {
 protected:
  void before_launch() override {
    auto seeded = service_->control("seed", {{"rarid",
                                              {{{"id", "alice-week"},
                                                {"creator", "alice"},
                                                {"content", "Weekly\n\n- [ ] water plants 📅 2030-01-07 🔁 every week"},
                                                {"visibility", "PRIVATE"}},
                                               {{"id", "alice-due"},
                                                {"creator", "alice"},
                                                {"content", "- [ ] stretch ⏰ " + minute_ago()},
                                                {"visibility", "PRIVATE"}},
                                               {{"id", "alice-fence"},
                                                {"creator", "alice"},
                                                {"content", "Garden\n\n- [ ] mend the fence"},
                                                {"visibility", "PRIVATE"}}}}});
    ASSERT_TRUE(seeded) << seeded.error();
  }

  // The local "YYYY-MM-DD HH:MM" of a minute ago: a reminder the to-do page shows its card for.
  static std::string minute_ago() {
    const std::time_t at = std::time(nullptr) - 60;
    std::tm local{};
    localtime_r(&at, &local);
    char text[17];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
  }

  // The memo's text on the service once it holds `part`, else its last text after a minute.
  std::string on_service(const std::string& name, const std::string& part) {
    std::string content;
    wait_until(
        [&] {
          if (auto listed = service_->control("rarid"))
            for (const auto& memo : (*listed)["rarid"])
              if (memo["name"] == name) content = memo["content"];
          return content.find(part) != std::string::npos;
        },
        std::chrono::seconds(60));
    return content;
  }

  // Opens the detail of the row `text`, types `title` over its title and presses `button` (a
  // selector in the detail) right after, before the detail's own save 500 ms later.
  void retitle_then_press(const std::string& text, const std::string& title, const std::string& button) {
    ASSERT_TRUE(click(row(text) + "?.querySelector('.todo-row-title')"));
    ASSERT_TRUE(
        arrive({"/todo", "document.querySelector('.todo-detail[aria-label=" + nlohmann::json(text).dump() + "]')"}));
    ASSERT_TRUE(click("document.querySelector('.todo-detail-title')"));
    ASSERT_TRUE(press({"a"}, kControl));
    ASSERT_TRUE(write(title));
    ASSERT_TRUE(click("document.querySelector('.todo-detail " + button + "')"));
  }
};

TEST_F(JourneyTodoEdits, ATitleTypedJustBeforeATickOrASkipIsWrittenWithIt) {
  ASSERT_TRUE(click("document.getElementById('header-todo')"));
  // The reminder that fell due a minute ago shows its card, whose "Complete" asks nothing more.
  const std::string card = "document.querySelector('dialog.todo-reminder-card[open]')";
  ASSERT_TRUE(arrive({"/todo", card + "?.querySelector('img[src=\"/logo.webp\"]')?.complete && " + card},
                     "todo-reminder-card"));
  ASSERT_TRUE(click(card + ".querySelector('.todo-reminder-primary')"));
  const std::string completed = on_service("rarid/alice-due", "[x] stretch");
  EXPECT_NE(completed.find("- [x] stretch"), std::string::npos) << completed;
  EXPECT_EQ(
      wait_for("!document.querySelector('dialog.todo-reminder-card') && !document.querySelector('.todo-result-row') "
               "&& 'no prompt'"),
      "no prompt")
      << page_summary();
  ASSERT_TRUE(arrive({"/todo", row("water plants")}));

  ASSERT_NO_FATAL_FAILURE(retitle_then_press("buy bread", "buy rye bread", ".todo-check"));
  const std::string ticked = on_service("rarid/alice-todo", "[x] buy rye bread");
  EXPECT_NE(ticked.find("- [x] buy rye bread ✅"), std::string::npos) << ticked;
  ASSERT_TRUE(arrive({"/todo", "document.querySelector('.todo-detail[data-empty]')"}, "todo-edit-ticked"));

  ASSERT_NO_FATAL_FAILURE(retitle_then_press("water plants", "water the plants", ".todo-detail-skip"));
  const std::string skipped = on_service("rarid/alice-week", "2030-01-14");
  EXPECT_NE(skipped.find("- [ ] water the plants 📅 2030-01-14 🔁 every week"), std::string::npos) << skipped;
  ASSERT_TRUE(arrive({"/todo", row("water the plants")}, "todo-edit-skipped"));

  // A timer started from the detail: its "Started" toast leaves the buttons pressed next uncovered.
  ASSERT_TRUE(click(row("water the plants") + "?.querySelector('.todo-row-title')"));
  ASSERT_TRUE(click("document.querySelector('.todo-detail .todo-run-start')"));
  const std::string toast =
      "[...document.querySelectorAll('.kit-toast')].find((e) => e.textContent.includes('Started'))";
  ASSERT_TRUE(arrive({"/todo", toast}, "todo-timer-toast"));
  EXPECT_EQ(run("const t = (" + toast + R"().getBoundingClientRect();
    const covered = [...document.querySelectorAll('.todo-detail-header button')].filter((b) => {
      const r = b.getBoundingClientRect();
      return !(r.right <= t.left || t.right <= r.left || r.bottom <= t.top || t.bottom <= r.top);
    });
    done(covered.map((b) => b.getAttribute('aria-label') || b.textContent));)"),
            nlohmann::json::array());
  ASSERT_TRUE(
      click("[...document.querySelectorAll('.todo-detail-header button')].find((b) => "
            "(b.getAttribute('aria-label') || b.textContent) === 'Pause')"));

  ASSERT_TRUE(click("document.getElementById('header-rarid')"));
  const std::string box = "document.querySelector(\".memo-view[data-memo='rarid/alice-week'] input[type=checkbox]\")";
  ASSERT_TRUE(arrive({"/", box}));
  ASSERT_TRUE(click(box));
  const std::string boxed = on_service("rarid/alice-week", "2030-01-21");
  EXPECT_NE(boxed.find("- [x] water the plants 📅 2030-01-14 🔁 every week ✅"), std::string::npos) << boxed;
  EXPECT_NE(boxed.find("- [ ] water the plants 📅 2030-01-21 🔁 every week"), std::string::npos) << boxed;
  ASSERT_TRUE(arrive({"/", box}, "todo-card-ticked"));

  // In the memo's editor the task's box ticks the line; saved, the to-do page shows the task done.
  const std::string fence = "document.querySelector(\".memo-view[data-memo='rarid/alice-fence']";
  ASSERT_TRUE(click(fence + " .memo-view-header .kit-menu-trigger\")"));
  ASSERT_TRUE(click("[...document.querySelectorAll('[role=menuitem]')].find((e) => e.textContent === 'Edit')"));
  ASSERT_TRUE(arrive({"/", fence + " .memo-composer .cm-lp-task-box\")"}, "todo-editor-box"));
  ASSERT_TRUE(click(fence + " .memo-composer .cm-lp-task-box\")"));
  ASSERT_TRUE(arrive({"/", fence + " .memo-composer .cm-lp-task-box:checked\")"}, "todo-editor-ticked"));
  // The click leaves the editor its focus and its caret, still at the start of the text.
  EXPECT_EQ(wait_for("document.activeElement?.closest('.memo-composer .cm-content') && "
                     "getSelection().anchorNode?.parentElement?.closest('.cm-line')?.textContent === 'Garden' && "
                     "getSelection().anchorOffset === 0 && 'kept'"),
            "kept")
      << page_summary();
  ASSERT_TRUE(click(fence + " .memo-composer-save\")"));
  const std::string mended = on_service("rarid/alice-fence", "[x] mend the fence");
  EXPECT_NE(mended.find("- [x] mend the fence ✅ "), std::string::npos) << mended;
  ASSERT_TRUE(click("document.getElementById('header-todo')"));
  ASSERT_TRUE(arrive({"/todo", row("mend the fence") + "?.querySelector('.todo-row-title[data-closed]')"},
                     "todo-editor-saved"));
}

}  // namespace
}  // namespace e2e
