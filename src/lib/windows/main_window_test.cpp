/*
 * Drives the main window operations against the fake application and reads the results back from
 * the fake window, its recorded events and the exit code. Windows are opened unfocused, so focus
 * found later must come from the operation under test. The close test routes a real close request
 * through an event listener, and the last watchdog test depends on actual time passing.
 */
#include "src/lib/windows/main_window.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <thread>

#include "shell/fake/fake_app.hpp"
#include "shell/fake/fake_desktop.hpp"

namespace quilvane {
namespace {

// Minimising comes after opening and leaves the window counted as visible, which the toggle test
// builds on.
std::shared_ptr<shell::FakeWindow> open_main(shell::FakeApp& app, bool visible, bool minimized = false) {
  shell::WindowOptions o;
  o.label = "main";
  o.visible = visible;
  o.focus = false;
  auto w = app.open(o);
  if (minimized) (void)w->minimize();
  return w;
}

TEST(RevealMainWindow, SetsTheFlagEvenWithoutMainThenShowsAndFocusesIt) {
  shell::FakeApp app;
  // There is no window yet, so the flag is the only thing this call can change.
  reveal_main_window(app);
  EXPECT_TRUE(main_revealed());

  auto main = open_main(app, false);
  reveal_main_window(app);
  EXPECT_TRUE(main->is_visible().value());
  EXPECT_TRUE(main->is_focused().value());
}

TEST(ShowMainWindow, BringsMainForwardFromEveryState) {
  // The pairs are visible and minimized: hidden, then minimised, then visible but without focus.
  for (const auto& [visible, minimized] : {std::pair{false, false}, {true, true}, {true, false}}) {
    shell::FakeApp app;
    auto main = open_main(app, visible, minimized);
    show_main_window(app);
    EXPECT_TRUE(main->is_visible().value());
    EXPECT_FALSE(main->is_minimized().value());
    EXPECT_TRUE(main->is_focused().value());
  }
}

TEST(ToggleMainWindow, HidesAVisibleOrMinimisedMainAndShowsAHiddenOne) {
  shell::FakeApp app;
  EXPECT_EQ(toggle_main_window(app).error().text, "main window not found");

  auto main = open_main(app, true, /*minimized=*/true);
  // A minimised window counts as visible, so the first toggle hides it. The second shows it but
  // does not unminimise it.
  ASSERT_TRUE(toggle_main_window(app));
  EXPECT_FALSE(main->is_visible().value());
  ASSERT_TRUE(toggle_main_window(app));
  EXPECT_TRUE(main->is_visible().value());
  EXPECT_TRUE(main->is_minimized().value()) << "shown again in its minimised state";
}

TEST(OpenEvents, ShowMainThenReachEveryPage) {
  shell::FakeApp app;
  emit_open_todo(app);  // no main: nothing is sent
  auto main = open_main(app, false, false);
  emit_open_memo(app, "abc123");
  emit_open_todo(app);
  emit_open_quick_memo(app);
  emit_open_voice_overlay(app);
  EXPECT_TRUE(main->is_visible().value());
  // The order is checked along with the payloads: the memo event carries its id as text, the other
  // three carry null.
  const std::vector<nlohmann::json> expected = {
      {{"event", "open-memo"}, {"payload", "abc123"}},
      {{"event", "open-todo"}, {"payload", nullptr}},
      {{"event", "open-quick-memo"}, {"payload", nullptr}},
      {{"event", "open-voice-overlay"}, {"payload", nullptr}},
  };
  EXPECT_EQ(app.events("main"), expected);
}

TEST(HideMainOnClose, HidesMainOrQuitsWhenTheDesktopShowsNoTrayIcons) {
  struct Case {
    const char* name;
    std::shared_ptr<shell::Tray> tray;
    bool hidden;
    bool exit_requested;
  };
  for (const auto& c : {Case{"tray host", std::make_shared<shell::FakeTray>(true), true, false},
                        Case{"no tray host", std::make_shared<shell::FakeTray>(false), false, true},
                        Case{"no tray yet", nullptr, true, false}}) {
    shell::FakeApp app;
    // Registered under the base type, because hide_main_on_close looks the state up as shell::Tray
    // and would not find it under FakeTray.
    if (c.tray) app.state().manage<shell::Tray>(c.tray);
    auto main = open_main(app, true);
    // The handler's answer is passed on, since true is what keeps the window from being destroyed.
    auto listening = app.windows().on_event([&](const shell::WindowEvent& e) { return hide_main_on_close(app, e); });
    ASSERT_TRUE(main->close());
    app.run_until_idle();
    // The window survives in all three cases; when the tray has no host it even stays visible
    // while the exit is requested.
    EXPECT_FALSE(main->destroyed()) << c.name;
    EXPECT_EQ(!main->is_visible().value(), c.hidden) << c.name;
    EXPECT_EQ(app.exit_code().has_value(), c.exit_requested) << c.name;
  }
}

TEST(RevealWatchdog, ShowsAHiddenMainWithoutFocusUnlessRevealedOrVisible) {
  struct Case {
    bool revealed, visible, shown_after;
  };
  // In turn: a reveal leaves the hidden window alone, a hidden window without one is shown, and a
  // visible window stays as it is. None of them gives it focus.
  for (const auto& c : {Case{true, false, false}, Case{false, false, true}, Case{false, true, true}}) {
    shell::FakeApp app;
    auto main = open_main(app, c.visible);
    reveal_watchdog_check(app, c.revealed);
    EXPECT_EQ(main->is_visible().value(), c.shown_after);
    EXPECT_FALSE(main->is_focused().value());
  }
  // Without a main window the check has only to return.
  shell::FakeApp without_main;
  reveal_watchdog_check(without_main, false);
}

TEST(RevealWatchdog, ChecksOnTheMainLoopOnceItsWaitHasPassed) {
  shell::FakeApp app;
  auto main = open_main(app, false);
  start_main_window_reveal_watchdog(app, std::chrono::milliseconds(200));
  // Running until idle does not wait out the 200 milliseconds, so the window must still be hidden
  // here.
  app.run_until_idle();
  EXPECT_FALSE(main->is_visible().value());
  // Ten seconds is an upper limit for slow machines; pumping stops as soon as the window is
  // visible.
  EXPECT_TRUE(app.pump_until([&] { return main->is_visible().value(); }, std::chrono::seconds(10)));

  // An application that ends before the wait is over is never reached afterwards.
  {
    // The application is destroyed at the end of this block with its 50 millisecond wait still
    // pending. The callback refers to it, so a late run would touch a dead object; the sleep below
    // leaves ample time for that to show.
    auto ended = std::make_unique<shell::FakeApp>();
    open_main(*ended, false);
    start_main_window_reveal_watchdog(*ended, std::chrono::milliseconds(50));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
}

}  // namespace
}  // namespace quilvane
