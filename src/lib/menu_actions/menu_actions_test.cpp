/*
 * Drives the menu actions against a fake application and checks their visible effects: exit code,
 * opened addresses and window state. The fixture swaps the address opener for one that records
 * into a vector, and feeds window events to the focus tracker as the real application would need
 * to. Tests then run actions by their text and look at the result.
 */
#include "src/lib/menu_actions/menu_actions.hpp"

#include <gtest/gtest.h>

#include "shell/fake/fake_app.hpp"
#include "src/lib/exit/focus.hpp"
#include "src/lib/url_opening/url_opening.hpp"

namespace quilvane {
namespace {

struct MenuActions : testing::Test {
  MenuActions() {
    // The recording opener stands behind `open_external_url`, so no browser starts and accepted
    // addresses land in `opened` in call order.
    app.state().manage(std::make_shared<UrlOpening>(UrlOpening{[this](const std::string& url) -> shell::Result<void> {
      opened.push_back(url);
      return {};
    }}));
    // Fullscreen picks its target from the remembered focus, so without this listener the note
    // window would not be chosen.
    listening = app.fake_windows().on_event([this](const shell::WindowEvent& e) {
      remember_focused_window(app, e);
      return false;
    });
  }
  std::shared_ptr<shell::FakeWindow> open(const std::string& label) {
    shell::WindowOptions o;
    o.label = label;
    return app.open(o);
  }
  shell::FakeApp app;
  std::vector<std::string> opened;
  // Declared last and therefore destroyed first, while `app` and `opened` still exist.
  shell::Subscription listening;
};

TEST_F(MenuActions, UnknownActionsDoNothingAndExitAppAsksToExit) {
  // Matching is case-sensitive, so "Exit-App" is unknown.
  run_native_menu_action(app, "Exit-App");
  run_native_menu_action(app, "");
  // The exit code is read only after pending work has run; otherwise a wrongly requested exit
  // could go unnoticed here.
  app.run_until_idle();
  EXPECT_FALSE(app.exit_code());
  run_native_menu_action(app, "exit-app");
  app.run_until_idle();
  EXPECT_EQ(app.exit_code(), 0);
}

TEST_F(MenuActions, HelpDocsOpensTheHelpPages) {
  run_native_menu_action(app, "help-docs");
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_TRUE(opened[0].ends_with("/help/"));
  EXPECT_EQ(help_pages_url("https://site.invalid/"), "https://site.invalid/help/");
}

TEST_F(MenuActions, OnlyWebAndMailAddressesAreOpened) {
  for (const char* url : {"https://a.invalid/x", "HTTP://a.invalid", "mailto:me@a.invalid", "file:///etc/passwd",
                          "javascript:alert(1)", "/usr/bin/xterm", "smb://host/share"})
    open_external_url(app, url);
  EXPECT_EQ(opened, (std::vector<std::string>{"https://a.invalid/x", "HTTP://a.invalid", "mailto:me@a.invalid"}));
}

TEST_F(MenuActions, FullscreenGoesToTheLastFocusedEditorWindowElseMain) {
  auto main = open("main");
  auto note = open("note-window-42");
  run_native_menu_action(app, "toggle-fullscreen");
  EXPECT_TRUE(note->is_fullscreen().value());
  EXPECT_FALSE(main->is_fullscreen().value());

  // The remembered label now names a window that no longer exists, which forces the fallback to
  // `main`.
  ASSERT_TRUE(note->destroy());
  run_native_menu_action(app, "toggle-fullscreen");
  EXPECT_TRUE(main->is_fullscreen().value()) << "the focused note window has closed";
  run_native_menu_action(app, "toggle-fullscreen");
  EXPECT_FALSE(main->is_fullscreen().value());

  // This label is not an editor window's, so even as the newest window it must stay as it is, and
  // `main` toggles from off to on again.
  auto sign_in = open("apple-login-auth");
  run_native_menu_action(app, "toggle-fullscreen");
  EXPECT_FALSE(sign_in->is_fullscreen().value());
  EXPECT_TRUE(main->is_fullscreen().value());
}

TEST_F(MenuActions, ToggleQuickMemoHidesAVisibleQuickMemoWindow) {
  auto quick = open("quick-memo");
  run_native_menu_action(app, "toggle-quick-memo-window");
  EXPECT_FALSE(quick->is_visible().value());
}

}  // namespace
}  // namespace quilvane
