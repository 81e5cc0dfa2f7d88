#pragma once
// The steps of a journey through the real program, signed in as the double's demo user: real input
// (the driver's element clicks and key actions), and after each step the checks every screen must
// pass: the program still runs, the address is the screen's route, the screen drew its own content,
// and the page logged no console error and left no uncaught error or rejection since the last check.
// Every journey of the set runs in both painting modes (tests/e2e/CMakeLists.txt).
#include <string>
#include <vector>

#include "signed_in_test_base.hpp"

namespace e2e {

// What a screen shows once it has drawn: the route in the address (its path, without the query) and
// an element of its own (a script expression for it) that is visible and holds text or elements
// (or is itself a control, a picture or a player).
// A route ending in "*" is a prefix ("/rarid/*").
struct Screen {
  std::string route;
  std::string content;
};

class JourneyTest : public SignedInTest {
 protected:
  JourneyTest() : SignedInTest(QUILVANE_PATH) {}
  void SetUp() override;  // signed in through the sign-in page, the page's errors collected from then on

  // Clicks the element `expression` names (a script expression), once it exists.
  testing::AssertionResult click(const std::string& expression);
  // Clicks the element `expression` names, then types `text` into it as key input.
  testing::AssertionResult type(const std::string& expression, const std::string& text);
  // Chooses files in the file field `expression` names, as the file chooser would (paths, one a line).
  testing::AssertionResult choose_files(const std::string& expression, const std::string& paths);
  // Presses keys on the focused element (see WebDriver::press).
  testing::AssertionResult press(const std::vector<std::string>& keys, const std::string& modifier = "");
  // Types `text` (ASCII) on the focused element, one key after another, where the caret is.
  testing::AssertionResult write(const std::string& text);
  // Opens the account menu and picks the entry whose text starts with `label`.
  testing::AssertionResult account_menu(const std::string& label);
  // The checks after a step, waiting for the screen to draw; `shot` names a screenshot of it.
  testing::AssertionResult arrive(const Screen& screen, const std::string& shot = "");
  // The program runs and the page logged no error since the last check (collection starts anew
  // in a page that was loaded since: a window of its own, or after a reload).
  testing::AssertionResult healthy();

  // The X window of main: the visible one titled "quilvane" of a real size (empty if none yet).
  const std::string& main_window();
  // From main's list, opens the seeded "First memo" in a window of its own through its card menu,
  // and switches the driver to that window once it shows the memo.
  void open_first_memo_window();
  // Keys through XTest into main, as xdotool's "key" names them ("ctrl+shift+n Escape").
  void keys(const std::string& keys);

 private:
  // The element reference of `expression` once it is in the page (and, if `uncovered`, nothing lies
  // over its middle), or the failure's text.
  Outcome<std::string> wait_for_element(const std::string& expression, bool uncovered = true);
  // " (on top of it: ...)" naming what lies over an element a click did not reach; else empty.
  std::string on_top(const std::string& element);
  // " (the program is gone ...)" when it is, to follow a failed command's text; else empty.
  std::string gone_text();

  std::string main_window_;  // its X window id, once found
};

// Key values of the driver's key actions.
inline const std::string kEscape = "\uE00C";
inline const std::string kEnter = "\uE007";
inline const std::string kControl = "\uE009";
inline const std::string kEnd = "\uE010";

}  // namespace e2e
