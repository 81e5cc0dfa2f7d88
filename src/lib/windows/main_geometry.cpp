/*
 * Keeps the main window's geometry in a mutex-guarded store between its file, the window and the
 * next start. Loading fills the store, restoring clamps the stored value onto a present monitor
 * and applies it, and events refresh it. Loading has to come before restoring, and the
 * MainWindowGeometry state has to be managed before either, since without it they quietly do
 * nothing. Changes pass through remember_main_window_geometry, which sets the dirty flag that
 * decides whether the exit writes.
 */
#include "src/lib/windows/main_geometry.hpp"

#include <algorithm>

#include "src/lib/window_base/window_labels.hpp"

namespace quilvane {
namespace {

shell::Rect logical(const shell::Rect& r, double s) { return {r.x / s, r.y / s, r.width / s, r.height / s}; }

// Monitors are matched by their unscaled bounds, so two that mirror each other would both be
// marked primary.
bool same_place(const shell::Monitor& a, const shell::Monitor& b) {
  return a.bounds.x == b.bounds.x && a.bounds.y == b.bounds.y && a.bounds.width == b.bounds.width &&
         a.bounds.height == b.bounds.height;
}

std::vector<LogicalMonitor> logical_monitors(shell::WindowManager& windows) {
  const auto primary = windows.primary_monitor();
  std::vector<LogicalMonitor> out;
  for (const auto& m : windows.monitors()) {
    // Each monitor is divided by its own scale: bounds 3840 wide at scale 2.0 become 1920.
    const double s = usable_scale(m.scale_factor);
    out.push_back({logical(m.bounds, s), logical(m.work_area, s), primary && same_place(m, *primary)});
  }
  return out;
}

// The right and bottom edges are excluded, so x = 1920 belongs to a monitor starting there and not
// to one ending there.
bool contains(const shell::Rect& r, double x, double y) {
  return x >= r.x && y >= r.y && x < r.x + r.width && y < r.y + r.height;
}

// Pushes [pos, pos + size) inside [start, start + extent); a larger span starts at `start`.
double clamp_edge(double pos, double size, double start, double extent) {
  // With pos 1500, size 900 and an area from 0 to 1920, the last start that fits is 1020, and that
  // is the result.
  return std::min(std::max(pos, start), std::max(start + extent - size, start));
}

// The available room wins over the minimum: stored 900, minimum 800 and extent 720 give 720. A
// negative extent counts as zero.
double clamp_size(double stored, double minimum, double extent) {
  const double room = std::max(extent, 0.0);
  return std::min(std::max(stored, std::min(minimum, room)), room);
}

}  // namespace

std::optional<Geometry> place_on_monitors(const Geometry& stored, const std::vector<LogicalMonitor>& monitors,
                                          double min_width, double min_height) {
  if (monitors.empty()) return std::nullopt;
  // The stored top-left corner alone picks the monitor, by full bounds, so a corner under a
  // taskbar still finds its screen. The primary monitor and then the first one are the fallbacks.
  auto chosen = std::find_if(monitors.begin(), monitors.end(),
                             [&](const LogicalMonitor& m) { return contains(m.bounds, stored.x, stored.y); });
  if (chosen == monitors.end())
    chosen = std::find_if(monitors.begin(), monitors.end(), [](const LogicalMonitor& m) { return m.primary; });
  if (chosen == monitors.end()) chosen = monitors.begin();
  const shell::Rect& area = chosen->work_area;
  Geometry placed;
  // Sizes come first because the position clamps below use the placed size, not the stored one.
  placed.width = clamp_size(stored.width, min_width, area.width);
  placed.height = clamp_size(stored.height, min_height, area.height);
  placed.x = clamp_edge(stored.x, placed.width, area.x, area.width);
  placed.y = clamp_edge(stored.y, placed.height, area.y, area.height);
  return placed;
}

void load_main_window_geometry(shell::AppHandle& app) {
  const auto g = read_geometry_file(app.folders().local_data / kMainGeometryFile);
  if (!g || !is_valid(*g)) return;
  auto store = app.state_of<MainWindowGeometry>();
  if (!store) return;
  std::lock_guard lock(store->mu);
  store->geometry = *g;
}

void restore_main_window_geometry(shell::AppHandle& app, shell::Window& main, double min_width, double min_height) {
  std::optional<Geometry> stored;
  if (auto store = app.state_of<MainWindowGeometry>()) {
    // The lock covers only this copy. remember_main_window_geometry takes the same non-recursive
    // mutex further down and would deadlock if it were still held.
    std::lock_guard lock(store->mu);
    stored = store->geometry;
  }
  const auto monitors = logical_monitors(app.windows());
  if (!stored || !is_valid(*stored)) return;
  const auto placed = place_on_monitors(*stored, monitors, min_width, min_height);
  if (!placed) return;
  (void)main.set_size({placed->width, placed->height});
  (void)main.set_position({placed->x, placed->y});
  // Marks the store dirty only if clamping changed something, so a geometry that already fitted
  // causes no write at exit.
  remember_main_window_geometry(app, *placed);
}

void read_window_geometry(shell::AppHandle& app, shell::Window& window) {
  // A minimised window's size and place are not the ones to come back to.
  if (const auto minimized = window.is_minimized(); minimized && *minimized) return;
  // The window interface answers in logical pixels already (physical divided by the scale).
  const auto size = window.inner_size();
  const auto position = window.outer_position();
  if (!size || !position) return;
  const Geometry g{position->x, position->y, size->width, size->height};
  if (is_valid(g)) remember_main_window_geometry(app, g);
}

void remember_main_window_geometry(shell::AppHandle& app, const Geometry& g) {
  auto store = app.state_of<MainWindowGeometry>();
  if (!store) return;
  std::lock_guard lock(store->mu);
  // Events that repeat the known geometry leave the dirty flag as it was.
  if (store->geometry == g) return;
  store->geometry = g;
  store->dirty = true;
}

void on_main_window_event(shell::AppHandle& app, const shell::WindowEvent& event) {
  if (event.label != kMainWindowLabel) return;
  if (event.kind != shell::WindowEventKind::Moved && event.kind != shell::WindowEventKind::Resized) return;
  if (auto main = app.windows().get(kMainWindowLabel)) read_window_geometry(app, *main);
}

void persist_main_window_geometry(shell::AppHandle& app) {
  // Picks up a change that no event reported. Without a main window, or with it minimised, the
  // last remembered geometry is what gets written.
  if (auto main = app.windows().get(kMainWindowLabel)) read_window_geometry(app, *main);
  auto store = app.state_of<MainWindowGeometry>();
  if (!store) return;
  std::optional<Geometry> g;
  {
    // The flag is cleared and the value copied under one lock, which ends before the slow file
    // work. A second call with nothing moved since returns at the dirty check.
    std::lock_guard lock(store->mu);
    if (!store->dirty) return;
    store->dirty = false;
    g = store->geometry;
  }
  if (!g) return;
  persist_staged(app, kMainGeometryFile, encode(*g), kMainGeometryWarning);
}

}  // namespace quilvane
