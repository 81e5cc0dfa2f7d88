// The program's other windows follow the main window's account: the quick-memo window, started
// before the sign-in in the default language, shows the account's language once it opens, and a
// sign-out in main closes the note windows; a memo saved in one window shows in main's list at once,
// with the service unreachable too; Ctrl+P in an editor opens the print preview of its note.
#include <cstdlib>
#include <string>

#include "journey.hpp"
#include "tests/e2e/child_process.hpp"

namespace e2e {
namespace {

class WindowsFollow : public JourneyTest {
 protected:
  // Whether a view of the program shows an address whose hash starts with `hash`.
  bool has_view(const std::string& hash) {
    const auto current = driver_->window_handle();
    bool found = false;
    if (auto handles = driver_->window_handles())
      for (const auto& h : *handles) {
        if (!driver_->switch_to_window(h)) continue;
        auto at = driver_->execute("return location.hash;");
        found = found || (at && at->is_string() && at->get<std::string>().starts_with(hash));
      }
    if (current) (void)driver_->switch_to_window(*current);
    return found;
  }
};

TEST_F(WindowsFollow, TheQuickMemoWindowTakesTheAccountsLanguageAndASignOutClosesTheNoteWindows) {
  const auto main_view = driver_->window_handle();
  ASSERT_TRUE(main_view);
  // The double's accounts read English; the program started in the default language.
  ASSERT_EQ(wait_for("document.documentElement.lang === 'en'"), true);

  ASSERT_EQ(invoke("sync_quick_memo_global_shortcut", {{"accelerator", "CommandOrControl+Shift+N"}}),
            nlohmann::json({{"ok", nullptr}}));
  ASSERT_EQ(system("xdotool key ctrl+shift+n"), 0);
  ASSERT_TRUE(switch_to_view("#/quick-memo"));
  EXPECT_EQ(wait_for("document.visibilityState === 'visible' && document.querySelector('[data-testid=\"quick-memo\"]') "
                     "&& document.documentElement.lang === 'en' && 'en'"),
            "en")
      << "lang " << run("done(document.documentElement.lang);");
  screenshot("quick-memo-english");

  ASSERT_TRUE(driver_->switch_to_window(*main_view));
  ASSERT_NO_FATAL_FAILURE(open_first_memo_window());

  // Sign out through the account menu of main.
  ASSERT_TRUE(driver_->switch_to_window(*main_view));
  run("document.querySelector('.sidebar-account-row .kit-menu-trigger').click(); done(null);");
  ASSERT_EQ(wait_for("[...document.querySelectorAll('.sidebar [role=menuitem]')].some((e) => e.textContent === 'Sign "
                     "out')"),
            true);
  run("[...document.querySelectorAll('.sidebar [role=menuitem]')].find((e) => e.textContent === 'Sign out').click(); "
      "done(null);");
  ASSERT_EQ(wait_for("location.hash.startsWith('#/auth')"), true);
  EXPECT_TRUE(wait_until([&] { return !has_view("#/note-window/"); }, std::chrono::milliseconds(kPageWaitMs)))
      << "the note window outlived the sign-out";
}

TEST_F(WindowsFollow, AMemoSavedInTheQuickMemoWindowWhileTheServiceIsDownShowsInMainsListAtOnce) {
  ASSERT_NO_FATAL_FAILURE(wait_for_shell_token());
  const auto main_view = driver_->window_handle();
  ASSERT_TRUE(main_view);
  ASSERT_TRUE(arrive({"/", "document.querySelector('.memo-view')"}));
  ASSERT_EQ(system("xdotool key ctrl+shift+n"), 0);
  ASSERT_TRUE(switch_to_view("#/quick-memo"));
  ASSERT_TRUE(arrive({"/quick-memo", "document.querySelector('.quick-memo .memo-composer')"}));
  // From here on the service answers nothing.
  ASSERT_TRUE(service_->control("fail", {{"path", ""}, {"code", "unavailable"}, {"times", 1000000}}));
  ASSERT_TRUE(type("document.querySelector('.quick-memo .cm-content')", "Jotted while the service is down"));
  ASSERT_TRUE(click("document.querySelector('.quick-memo .memo-composer-save')"));
  ASSERT_TRUE(driver_->switch_to_window(*main_view));
  EXPECT_EQ(wait_for("[...document.querySelectorAll('.memo-view')].some((e) => "
                     "e.textContent.includes('Jotted while the service is down'))"),
            true);
  screenshot("quick-memo-offline-in-main");
}

TEST_F(WindowsFollow, CtrlPInTheComposerOpensThePrintPreviewOfItsNote) {
  ASSERT_TRUE(arrive({"/", "document.querySelector('.memo-view')"}));
  ASSERT_TRUE(type("document.querySelector('[data-testid=\"memo-composer\"] .cm-content')", "A thought to print"));
  ASSERT_TRUE(press({"p"}, kControl));
  EXPECT_EQ(wait_for("document.querySelector('.memo-print-preview .memo-print-sheet')?.textContent.includes('A thought "
                     "to print')"),
            true);
  screenshot("print-preview-from-ctrl-p");
  ASSERT_TRUE(press({kEscape}));
  EXPECT_EQ(wait_for("!document.querySelector('.memo-print-preview')"), true);
  EXPECT_TRUE(healthy());
}

}  // namespace
}  // namespace e2e
