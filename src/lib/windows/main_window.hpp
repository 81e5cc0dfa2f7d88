#pragma once
// The main window `main`: never destroyed while the program runs. Its close box hides it (or,
// when the desktop shows no tray icons, asks to quit, since nothing could bring it back), and
// every path that wants the user to look at the application brings it forward again. Each
// operation looks `main` up when it runs; an absent window does nothing (the toggle fails).
#include <chrono>
#include <string>

#include "shell/core/answer.hpp"
#include "shell/core/app_handle.hpp"
#include "shell/core/window.hpp"

namespace quilvane {

// Set once `reveal_main_window` has run; never cleared. The start-up watchdog reads it.
bool main_revealed();

// Sets the revealed flag first (even without a `main` window), then shows and focuses `main`;
// window errors are dropped.
void reveal_main_window(shell::AppHandle& app);

// From any state (hidden, minimised, behind others): show, unminimise, focus; errors dropped.
void show_main_window(shell::AppHandle& app);

// Hides `main` when visible (a minimised window counts as visible), otherwise shows and focuses
// it. "main window not found", or the failing step's text.
shell::Result<void> toggle_main_window(shell::AppHandle& app);

// Show and focus `main` (no unminimise), then send the event to every page. Nothing without `main`.
void emit_open_memo(shell::AppHandle& app, const std::string& memo_id);  // payload: the id text
void emit_open_todo(shell::AppHandle& app);
void emit_open_quick_memo(shell::AppHandle& app);
void emit_open_voice_overlay(shell::AppHandle& app);

// `main`'s close request: prevents the close, then hides `main`; when a tray exists whose desktop
// shows no icons, asks to exit with code 0 instead. Answers whether the close was prevented.
bool hide_main_on_close(shell::AppHandle& app, const shell::WindowEvent& event);

// The start-up safety net, after its wait: unless the page revealed `main` or it is visible
// already, shows it (no focus, no unminimise). Errors dropped.
void reveal_watchdog_check(shell::AppHandle& app, bool revealed);
// Checks with the revealed flag once `delay` has passed, on the main loop (not once it has ended).
void start_main_window_reveal_watchdog(shell::AppHandle& app,
                                       std::chrono::milliseconds delay = std::chrono::seconds(5));

}  // namespace quilvane
