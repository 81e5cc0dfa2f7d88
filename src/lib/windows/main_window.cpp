/*
 * Shows, hides and focuses the main window for start-up, tray and page requests, and turns its
 * close box into hiding or quitting. A process-wide flag links the page's reveal to the start-up
 * watchdog, which shows the window only if that reveal has not happened. Apart from the toggle,
 * the operations drop window errors, so callers cannot tell whether the window really came up.
 */
#include "src/lib/windows/main_window.hpp"

#include <atomic>

#include "shell/core/tray.hpp"
#include "src/lib/window_base/window_labels.hpp"

namespace quilvane {
namespace {

std::atomic<bool> g_main_revealed{false};

// Returns before emitting when `main` is absent, so other open windows do not get the event
// either.
void bring_forward_and_emit(shell::AppHandle& app, std::string_view event, const nlohmann::json& payload) {
  auto main = app.windows().get(kMainWindowLabel);
  if (!main) return;
  (void)main->show();
  (void)main->set_focus();
  app.emit(event, payload);
}

}  // namespace

bool main_revealed() { return g_main_revealed.load(); }

void reveal_main_window(shell::AppHandle& app) {
  g_main_revealed.exchange(true);
  auto main = app.windows().get(kMainWindowLabel);
  if (!main) return;
  (void)main->show();
  (void)main->set_focus();
}

void show_main_window(shell::AppHandle& app) {
  auto main = app.windows().get(kMainWindowLabel);
  if (!main) return;
  (void)main->show();
  (void)main->unminimize();
  (void)main->set_focus();
}

shell::Result<void> toggle_main_window(shell::AppHandle& app) {
  auto main = app.windows().get(kMainWindowLabel);
  if (!main) return shell::fail("main window not found");
  const auto visible = main->is_visible();
  if (!visible) return std::unexpected(visible.error());
  if (*visible) return main->hide();
  // A failure to show is returned to the caller, but a failure to focus is not: the window is up
  // by then.
  if (auto shown = main->show(); !shown) return shown;
  (void)main->set_focus();
  return {};
}

void emit_open_memo(shell::AppHandle& app, const std::string& memo_id) {
  bring_forward_and_emit(app, "open-memo", memo_id);
}
void emit_open_todo(shell::AppHandle& app) { bring_forward_and_emit(app, "open-todo", nullptr); }
void emit_open_quick_memo(shell::AppHandle& app) { bring_forward_and_emit(app, "open-quick-memo", nullptr); }
void emit_open_voice_overlay(shell::AppHandle& app) { bring_forward_and_emit(app, "open-voice-overlay", nullptr); }

bool hide_main_on_close(shell::AppHandle& app, const shell::WindowEvent& event) {
  if (event.label != kMainWindowLabel || event.kind != shell::WindowEventKind::CloseRequested) return false;
  // Only a managed tray without a host leads to quitting. With no tray managed at all, the window
  // is hidden as usual.
  if (auto tray = app.state_of<shell::Tray>(); tray && !tray->host_present()) {
    app.request_exit(0);
    return true;
  }
  if (auto main = app.windows().get(kMainWindowLabel)) (void)main->hide();
  return true;
}

void reveal_watchdog_check(shell::AppHandle& app, bool revealed) {
  if (revealed) return;
  auto main = app.windows().get(kMainWindowLabel);
  if (!main) return;
  const auto visible = main->is_visible();
  // A failed visibility query also ends the check, so the window is shown only when it is known to
  // be hidden.
  if (!visible || *visible) return;
  (void)main->show();
}

void start_main_window_reveal_watchdog(shell::AppHandle& app, std::chrono::milliseconds delay) {
  // The flag is read when the wait is over, not when it starts, so a reveal during the wait
  // counts. The lambda holds `app` by reference and must not run after it is gone.
  app.runtime().post_main_after(delay, [&app] { reveal_watchdog_check(app, main_revealed()); });
}

}  // namespace quilvane
