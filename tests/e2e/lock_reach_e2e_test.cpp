// The real program locked with the app lock, walked with real keys and clicks (XTest): nothing but
// the PIN screen can be focused, clicked, opened or read in the main window, the desktop menu's
// actions and a deep link handed over by a second launch wait for the unlock, a note window open
// before the lock shows no memo text, not even in its title bar, and a wrong PIN then the right one
// unlocks everything again.
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "app_lock_pin.hpp"
#include "child_process.hpp"
#include "journey.hpp"

namespace e2e {
namespace {

class LockReach : public JourneyTest {
 protected:
  // The title the window manager shows for the X window `id`, once it reads `title` (else the last one read).
  std::string title_once(const std::string& id, const std::string& title) {
    std::string now;
    wait_until(
        [&] {
          now = output_of("xdotool getwindowname " + id);
          if (!now.empty() && now.back() == '\n') now.pop_back();
          return now == title;
        },
        std::chrono::milliseconds(kPageWaitMs));
    return now;
  }

  // A second launch of the program with `link`, as the desktop starts it for a link: it hands the
  // link to the running copy and ends.
  int launch_with_link(const std::string& link) {
    const std::string bus = read_file(home_ / "bus-address");
    std::map<std::string, std::string> env = {{"HOME", home_.string()},
                                              {"XDG_DATA_HOME", (home_ / "data").string()},
                                              {"XDG_STATE_HOME", (home_ / "state").string()},
                                              {"XDG_CONFIG_HOME", (home_ / "config").string()},
                                              {"XDG_CACHE_HOME", (home_ / "cache").string()},
                                              {"XDG_RUNTIME_DIR", (home_ / "runtime").string()},
                                              {"DBUS_SESSION_BUS_ADDRESS", bus.substr(0, bus.find('\n'))},
                                              {"NO_AT_BRIDGE", "1"}};
    const pid_t second = spawn({QUILVANE_PATH, link}, env, (home_ / "second.log").string());
    int status = -1;
    waitpid(second, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // Keys through XTest into main, then a Tab whose focus change in the page shows that they were all handled.
  void keys(const std::string& keys) {
    const auto before = run("done(window.__focusins);").get<int>();
    ASSERT_EQ(system(("xdotool windowfocus --sync " + main_ + " key --delay 30 " + keys + " Tab").c_str()), 0);
    ASSERT_EQ(wait_for("window.__focusins > " + std::to_string(before)), true) << "the keys never reached the page";
  }

  void click(int x, int y) {
    ASSERT_EQ(
        system(("xdotool mousemove --window " + main_ + " " + std::to_string(x) + " " + std::to_string(y) + " click 1")
                   .c_str()),
        0);
  }

  // What a step may have opened or moved behind the lock: the focus outside the PIN screen, a dialog,
  // a menu, a page other than home; "" when there is none.
  std::string reached_behind(bool focus_too) {
    return run(std::string("const focusToo = ") + (focus_too ? "true" : "false") + R"(;
      const screen = document.querySelector(".app-lock-screen");
      const out = [];
      if (!screen) out.push("no PIN screen");
      else if (focusToo && !(document.querySelector(".app-lock-layer") ?? screen).contains(document.activeElement))
        out.push("focus on " + document.activeElement.outerHTML.slice(0, 80));
      if (document.querySelector(".kit-dialog, [role=menu], .layout-settings-panel")) out.push("a dialog or menu");
      if (location.hash !== "#/") out.push("page " + location.hash);
      done(out.join("; "));)")
        .get<std::string>();
  }

  std::string main_;
};

TEST_F(LockReach, WhileLockedOnlyThePinScreenCanBeReached) {
  ASSERT_EQ(run(store_app_lock_script("135790", "unlocked")), "stored");
  ASSERT_NO_FATAL_FAILURE(reload());
  const auto main_view = driver_->window_handle();
  ASSERT_TRUE(main_view);

  // A draft in the quick-memo window, and a note window, open before the lock.
  ASSERT_NO_FATAL_FAILURE(wait_for_shell_token());
  ASSERT_EQ(system("xdotool key ctrl+shift+n"), 0);
  ASSERT_TRUE(switch_to_view("#/quick-memo"));
  ASSERT_TRUE(type("document.querySelector('.quick-memo .cm-content')", "Draft behind the lock"));
  ASSERT_TRUE(driver_->switch_to_window(*main_view));
  ASSERT_NO_FATAL_FAILURE(open_first_memo_window());
  std::string note_window = output_of("xdotool search --sync --name '^First memo' | head -n1");
  if (!note_window.empty()) note_window.pop_back();
  ASSERT_FALSE(note_window.empty()) << "no window titled after the memo";
  std::string memo_title = output_of("xdotool getwindowname " + note_window);
  if (!memo_title.empty()) memo_title.pop_back();

  // Locked by the system-wide hotkey.
  ASSERT_TRUE(driver_->switch_to_window(*main_view));
  ASSERT_EQ(invoke("sync_app_lock_global_shortcut", {{"accelerator", "CommandOrControl+Shift+L"}}),
            nlohmann::json({{"ok", nullptr}}));
  main_ = main_window();
  ASSERT_FALSE(main_.empty());
  ASSERT_EQ(system(("xdotool windowfocus --sync " + main_ + " key ctrl+shift+l").c_str()), 0);
  ASSERT_EQ(wait_for("!!document.getElementById('app-lock-pin-input') && document.activeElement?.id"),
            "app-lock-pin-input");
  run("window.__focusins = 0; document.addEventListener('focusin', () => window.__focusins++, true); done(null);");
  EXPECT_EQ(run("done(getComputedStyle(document.getElementById('main-content')).visibility);"), "hidden")
      << "the shell is drawn behind the PIN screen";
  ASSERT_EQ(system(("xdotool windowraise " + main_).c_str()), 0);
  screenshot("lock-reach-pin-screen");

  // Tab after Tab stays in the PIN screen; Enter and space on each control open nothing behind it
  // (the PIN screen's own forgot-PIN link opens its own panel, which is the screen's).
  for (int tab = 0; tab < 30; ++tab) {
    const bool on_forgot = run("done(document.activeElement?.classList.contains('app-lock-link'));").get<bool>();
    ASSERT_NO_FATAL_FAILURE(keys(on_forgot ? "" : "Return space"));
    ASSERT_EQ(reached_behind(true), "") << "after Tab " << tab + 1;
  }
  for (const char* combo : {"ctrl+comma", "question", "ctrl+k", "ctrl+n", "ctrl+shift+f", "Escape"}) {
    ASSERT_NO_FATAL_FAILURE(keys(combo));
    EXPECT_EQ(reached_behind(true), "") << combo;
  }
  // Clicks where the sidebar, the account button and the list were.
  for (const auto& [x, y] : {std::pair{120, 300}, std::pair{60, 760}, std::pair{700, 300}, std::pair{700, 120}}) {
    ASSERT_NO_FATAL_FAILURE(click(x, y));
    ASSERT_NO_FATAL_FAILURE(keys(""));
    EXPECT_EQ(reached_behind(false), "") << "click at " << x << "," << y;
  }

  // The desktop menu's export and settings actions wait for the unlock.
  run(R"(for (const action of ["export-notes", "open-settings"])
      window.dispatchEvent(new CustomEvent("menu-action", {detail: {action}}));
    setTimeout(() => done(null), 0);)");
  EXPECT_EQ(reached_behind(false), "") << "a menu action";

  // A memo's link handed over by a second launch reaches the page and waits too.
  run(R"(window.__openMemo = [];
    window.shellApi.event.listen("open-memo", (e) => window.__openMemo.push(e.payload)).then(() => done(null));)");
  EXPECT_EQ(launch_with_link("quilvane://memo/alice-first"), 0) << read_file(home_ / "second.log");
  EXPECT_EQ(wait_for("window.__openMemo.length && window.__openMemo[0]"), "alice-first");
  EXPECT_EQ(reached_behind(false), "") << "a deep link";

  // The note window shows no memo text while locked.
  ASSERT_TRUE(switch_to_view("#/note-window/alice-first"));
  EXPECT_EQ(wait_for("!document.body.innerText.includes('First memo') && document.body.innerText.trim()"),
            "Locked. Unlock in the main window.");
  EXPECT_EQ(title_once(note_window, "quilvane"), "quilvane") << "the note window's title bar";
  screenshot("lock-reach-note-window");
  ASSERT_TRUE(switch_to_view("#/quick-memo"));
  EXPECT_EQ(wait_for("!document.body.innerText.includes('Draft behind the lock') && document.body.innerText.trim()"),
            "Locked. Unlock in the main window.");

  // A wrong PIN keeps the lock; the right one lifts it everywhere.
  ASSERT_TRUE(driver_->switch_to_window(*main_view));
  run(R"(window.__checked = 0;
    new MutationObserver(() => {
      const busy = document.querySelector(".app-lock-screen button[type=submit]")?.disabled && document.getElementById("app-lock-pin-input")?.value.length === 6;
      if (busy) window.__busy = true;
      else if (window.__busy) (window.__busy = false), window.__checked++;
    }).observe(document.body, {subtree: true, attributes: true, attributeFilter: ["disabled"]});
    document.getElementById("app-lock-pin-input").focus();
    done(null);)");
  ASSERT_EQ(system(("xdotool windowfocus --sync " + main_ + " type --delay 30 000000").c_str()), 0);
  ASSERT_EQ(system(("xdotool windowfocus --sync " + main_ + " key Return").c_str()), 0);
  ASSERT_EQ(wait_for("window.__checked === 1"), true);
  EXPECT_EQ(run("done(localStorage.getItem('quilvane-app-lock-state'));"), "locked");
  EXPECT_EQ(reached_behind(true), "");
  ASSERT_EQ(system(("xdotool windowfocus --sync " + main_ + " key ctrl+a type --delay 30 135790").c_str()), 0);
  ASSERT_EQ(system(("xdotool windowfocus --sync " + main_ + " key Return").c_str()), 0);
  ASSERT_EQ(wait_for("!document.querySelector('.app-lock-screen') && localStorage.getItem('quilvane-app-lock-state')"),
            "unlocked");
  // The waiting menu actions and the link ran; the shell is drawn and takes keys again.
  EXPECT_EQ(wait_for("!!document.querySelector('.layout-settings-panel') && "
                     "getComputedStyle(document.getElementById('main-content')).visibility === 'visible' && "
                     "location.hash === '#/rarid/alice-first'"),
            true)
      << page_summary();
  screenshot("lock-reach-unlocked");
  ASSERT_TRUE(switch_to_view("#/note-window/alice-first"));
  EXPECT_EQ(wait_for("document.body.innerText.includes('First memo')"), true);
  EXPECT_EQ(title_once(note_window, memo_title), memo_title) << "the note window's title bar after the unlock";
  EXPECT_TRUE(healthy());
}

}  // namespace
}  // namespace e2e
