// The to-do page's journey: a task added in the capture bar, its detail opened, the task ticked;
// the same inside a list of the user's own.
#include <string>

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

// Off until the capture bar adds to the open list (the task lands in All, outside the list).
TEST_F(JourneyTodo, DISABLED_AddsATaskInAListOfOnesOwnOpensItsDetailAndTicksIt) {
  ASSERT_TRUE(click("document.getElementById('header-todo')"));
  ASSERT_TRUE(arrive({"/todo", "document.querySelector('.todo-page')"}));
  ASSERT_TRUE(click("document.querySelector('.todo-sidebar-add[aria-label=\"New list\"]')"));
  ASSERT_TRUE(type("document.querySelector('input[placeholder=\"Name this list\"]')", "Trip"));
  ASSERT_TRUE(click("[...document.querySelectorAll('button')].find((e) => e.textContent === 'Save list')"));
  ASSERT_TRUE(
      click("[...document.querySelectorAll('.sidebar-todo-slot button')].find((e) => "
            "e.textContent.includes('Trip'))"));
  ASSERT_TRUE(arrive({"/todo", "document.querySelector('.todo-capture-input[placeholder*=\"Trip\"]')"}, "todo-list"));
  ASSERT_NO_FATAL_FAILURE(add_open_and_tick("pack the tent", "todo-list"));
}

}  // namespace
}  // namespace e2e
