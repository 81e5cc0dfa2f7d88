#pragma once
// The quick-memo window `quick-memo`: created hidden by the setup hook, shown where the user last
// left it, hidden (never closed) on a close request. Positions are physical pixels. A move the
// program did not cause becomes the saved position, written to "quick-memo-position.json" when
// the window loses focus or is closed.
#include <mutex>
#include <optional>

#include "shell/core/app_handle.hpp"
#include "shell/core/window.hpp"
#include "src/lib/windows/geometry_file.hpp"

namespace quilvane {

struct QuickMemoPosition {
  std::mutex mu;
  std::optional<StoredPosition> saved;    // to restore and to write
  std::optional<StoredPosition> applied;  // what the program itself last gave the window
  bool dirty = false;                     // saved changed since it was last taken for writing
};

// Manages an empty store unless one is managed already, then fills saved from the file (a missing
// or malformed file leaves it empty).
void load_quick_memo_position(shell::AppHandle& app);

// Loads the window's page unless it has one. The setup hook creates the window without it; it loads
// once main's first screen is ready (the main window's `app_ready`), and at the latest when the
// window is first shown.
void load_quick_memo_page(shell::AppHandle& app);

// Places the window at its saved position when that lies on a connected monitor, then shows and
// focuses it; errors are dropped. Without a saved position it shows where it was: the tray
// reports no icon rectangle to place it under on this desktop.
void show_quick_memo_window(shell::AppHandle& app);

// The window's event handler: records moves, writes a pending move on focus loss, and turns a
// close request into a hide (answers true: the close is prevented).
bool on_quick_memo_window_event(shell::AppHandle& app, const shell::WindowEvent& event);

// Writes saved when it changed since the last write; a failure is one "[warn]" line.
void persist_quick_memo_position(shell::AppHandle& app);

}  // namespace quilvane
