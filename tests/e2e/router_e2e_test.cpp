// The real program signed in against the service double: the signed-in shell, the quick-memo
// window opened by its hotkey with the focus in its editor, and drafts of the home composer and
// of the quick memo that survive a quit made before their delayed save.
#include <stdlib.h>

#include <string>

#include "signed_in_test_base.hpp"

namespace e2e {
namespace {

class RouterShell : public SignedInTest {
 protected:
  RouterShell() : SignedInTest(QUILVANE_PATH) {}

  // Types into the editor of the composer that holds the focus (or the first one on the page).
  nlohmann::json type_in_composer(const std::string& text) {
    return run("const text = " + nlohmann::json(text).dump() + R"(;
      const editor = document.querySelector('[data-testid="memo-composer"] [contenteditable="true"]');
      if (!editor) return done("no editor");
      editor.focus();
      done(document.execCommand("insertText", false, text) ? "typed" : "refused");)");
  }

  // What the current view shows of the quick memo, for a failure's message.
  std::string quick_memo_state() {
    return run(R"(done(JSON.stringify({hash: location.hash, visibility: document.visibilityState,
      quickMemo: document.querySelector('[data-testid="quick-memo"]') !== null,
      focus: document.activeElement?.outerHTML.slice(0, 120)}));)")
        .dump();
  }

  // Quits through the exit protocol (the page flushes its editors before it answers) and waits until
  // the program ended by itself: ending the driver's session before would close its windows and stop
  // it while its pages still write their drafts.
  void quit() {
    (void)driver_->execute_async(R"(window.shellBridge.invoke("run_native_menu_action", {action: "exit-app"});
      arguments[arguments.length - 1](null);)");
    driver_->wait_for_program_exit();
    driver_.reset();
  }

  // Presses the quick-memo hotkey once the shell holds it: the signed-in page registers it after its
  // layout mounted, so the test registers the same accelerator too and waits for the answer (a
  // hotkey already held keeps its grab).
  void press_quick_memo_hotkey() {
    ASSERT_EQ(invoke("sync_quick_memo_global_shortcut", {{"accelerator", "CommandOrControl+Shift+N"}}),
              nlohmann::json({{"ok", nullptr}}));
    ASSERT_EQ(system("xdotool key ctrl+shift+n"), 0);
  }

  static constexpr const char* kComposerText =
      R"(document.querySelector('[data-testid="memo-composer"] [contenteditable="true"]')?.textContent)";
};

TEST_F(RouterShell, ADraftTypedAndQuitBeforeItsSaveIsThereAfterARestart) {
  ASSERT_NO_FATAL_FAILURE(sign_in_page("alice", "alice-test-password"));
  ASSERT_TRUE(wait_for(R"(document.getElementById("main-content") !== null)"));
  ASSERT_TRUE(wait_for(std::string(kComposerText) + " !== undefined"));
  ASSERT_EQ(type_in_composer("a thought before the quit"), "typed");
  quit();
  launch();
  EXPECT_EQ(wait_for(std::string(kComposerText) + "?.includes('a thought before the quit') && 'kept'"), "kept")
      << page_summary();
}

TEST_F(RouterShell, TheQuickMemoHotkeyOpensItsWindowWithTheFocusInTheEditor) {
  ASSERT_NO_FATAL_FAILURE(sign_in_page("alice", "alice-test-password"));
  ASSERT_TRUE(wait_for(R"(document.getElementById("main-content") !== null)"));
  screenshot("signed-in-layout");
  ASSERT_NO_FATAL_FAILURE(press_quick_memo_hotkey());
  ASSERT_TRUE(switch_to_view("#/quick-memo"));
  EXPECT_EQ(
      wait_for(
          R"(document.visibilityState === "visible" && document.querySelector('[data-testid="quick-memo"]') !== null &&
      document.activeElement?.closest('[data-testid="memo-composer"]') !== null && "focused")"),
      "focused")
      << quick_memo_state();
  screenshot("quick-memo");
}

TEST_F(RouterShell, TheQuickMemoDraftSurvivesAQuit) {
  ASSERT_NO_FATAL_FAILURE(sign_in_page("alice", "alice-test-password"));
  ASSERT_TRUE(wait_for(R"(document.getElementById("main-content") !== null)"));
  ASSERT_NO_FATAL_FAILURE(press_quick_memo_hotkey());
  ASSERT_TRUE(switch_to_view("#/quick-memo"));
  ASSERT_TRUE(wait_for(std::string(kComposerText) + " !== undefined"));
  ASSERT_EQ(type_in_composer("jotted in the quick memo"), "typed");
  quit();
  launch();
  ASSERT_TRUE(wait_for(std::string(kComposerText) + " !== undefined"));
  // The restarted page shows the stored session at once; the hotkey opens the quick memo only once
  // the shell holds the token too (before, it shows main, for signing in).
  wait_for_shell_token();
  ASSERT_TRUE(switch_to_view("#/quick-memo"));
  ASSERT_NO_FATAL_FAILURE(press_quick_memo_hotkey());
  ASSERT_EQ(wait_for(R"(document.visibilityState === "visible" && "shown")"), "shown") << quick_memo_state();
  EXPECT_EQ(wait_for(std::string(kComposerText) + "?.includes('jotted in the quick memo') && 'kept'"), "kept");
}

}  // namespace
}  // namespace e2e
