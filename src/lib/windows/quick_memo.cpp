/*
 * Shows, hides and places the quick-memo window and remembers where the user left it. Showing
 * gives the window the saved position and notes it as applied; a Moved event that differs from the
 * applied position becomes the new saved one, and focus loss or a close request writes it out.
 * load_quick_memo_position has to run first, since without the store nothing is restored or
 * recorded. The store's mutex is held only around its fields, not during window calls or file
 * access.
 */
#include "src/lib/windows/quick_memo.hpp"

#include <algorithm>
#include <utility>

#include "src/lib/window_base/window_labels.hpp"
#include "src/lib/windows/note_window_cascade.hpp"

namespace quilvane {
namespace {

double scale_of(const shell::Window& w) { return usable_scale(w.scale_factor().value_or(1.0)); }

// The whole monitor counts, not its work area; the far edges are outside.
bool on_some_monitor(const StoredPosition& p, const std::vector<shell::Monitor>& monitors) {
  return std::ranges::any_of(monitors, [&](const shell::Monitor& m) {
    const auto& b = m.bounds;
    // With a monitor at x = 1920 and 1280 wide, 3199 is inside and 3200 is not.
    return p.x >= b.x && p.x < b.x + b.width && p.y >= b.y && p.y < b.y + b.height;
  });
}

void position_quick_memo_window(shell::AppHandle& app, shell::Window& window) {
  auto store = app.state_of<QuickMemoPosition>();
  std::optional<StoredPosition> saved;
  if (store) {
    std::lock_guard lock(store->mu);
    saved = store->saved;
  }
  // From here on store is not null, because saved can only have come from it.
  if (!saved || !on_some_monitor(*saved, app.windows().monitors())) return;
  // Recorded before the move, as a backend may report the move while placing the window; a
  // failed placement leaves the previous value.
  std::optional<StoredPosition> before;
  {
    std::lock_guard lock(store->mu);
    // The lock must end with this block: a move reported while the window is being placed runs
    // record_move, which takes the same mutex.
    before = std::exchange(store->applied, saved);
  }
  const double scale = scale_of(window);
  // Saved pixels are physical and the window takes logical ones: 3000 at scale 2 becomes 1500.
  if (window.set_position({saved->x / scale, saved->y / scale})) return;
  std::lock_guard lock(store->mu);
  store->applied = before;
}

void record_move(shell::AppHandle& app, const shell::WindowEvent& event) {
  auto store = app.state_of<QuickMemoPosition>();
  auto window = app.windows().get(kQuickMemoWindowLabel);
  if (!store || !window || !event.detail.is_object()) return;
  const double scale = scale_of(*window);
  // The event carries logical coordinates. Scaling and rounding them to whole physical pixels
  // makes the comparison with applied exact; an absent coordinate counts as 0.
  const StoredPosition moved{saturate_i32(event.detail.value("x", 0.0) * scale),
                             saturate_i32(event.detail.value("y", 0.0) * scale)};
  std::lock_guard lock(store->mu);
  if (store->applied == moved) return;  // the echo of our own placement
  store->saved = moved;
  store->dirty = true;
}

}  // namespace

void load_quick_memo_position(shell::AppHandle& app) {
  if (!app.state_of<QuickMemoPosition>()) app.state().manage(std::make_shared<QuickMemoPosition>());
  auto stored = read_position_file(app.folders().local_data / kQuickMemoPositionFile);
  if (!stored) return;
  auto store = app.state_of<QuickMemoPosition>();
  std::lock_guard lock(store->mu);
  store->saved = stored;
}

void load_quick_memo_page(shell::AppHandle& app) {
  auto window = app.windows().get(kQuickMemoWindowLabel);
  if (!window) return;
  // Only an empty address is filled, so a page already in use is not reloaded. If the address
  // cannot be read, nothing is loaded.
  if (const auto url = window->current_url(); url && url->empty()) (void)window->navigate(kQuickMemoPage);
}

void show_quick_memo_window(shell::AppHandle& app) {
  auto window = app.windows().get(kQuickMemoWindowLabel);
  if (!window) return;
  load_quick_memo_page(app);
  // Placed before it is shown, so the window appears where it belongs instead of jumping there.
  position_quick_memo_window(app, *window);
  (void)window->show();
  (void)window->set_focus();
}

bool on_quick_memo_window_event(shell::AppHandle& app, const shell::WindowEvent& event) {
  if (event.label != kQuickMemoWindowLabel) return false;
  switch (event.kind) {
    case shell::WindowEventKind::Moved:
      record_move(app, event);
      return false;
    case shell::WindowEventKind::Blurred:
      persist_quick_memo_position(app);
      return false;
    case shell::WindowEventKind::CloseRequested:
      if (auto window = app.windows().get(kQuickMemoWindowLabel)) (void)window->hide();
      // Writes the pending move here instead of relying on a Blurred event to follow the hide.
      persist_quick_memo_position(app);
      return true;
    default:
      return false;
  }
}

void persist_quick_memo_position(shell::AppHandle& app) {
  auto store = app.state_of<QuickMemoPosition>();
  if (!store) return;
  std::optional<StoredPosition> saved;
  {
    std::lock_guard lock(store->mu);
    if (!store->dirty) return;
    // Cleared together with taking the copy, before the write. A move that arrives during the
    // write sets it again and is written next time.
    store->dirty = false;
    saved = store->saved;
  }
  if (!saved) return;
  persist_staged(app, kQuickMemoPositionFile, encode(*saved), kQuickMemoPositionWarning);
}

}  // namespace quilvane
