#pragma once
// The main window's remembered geometry: loaded from its file at start, restored onto a monitor
// that still exists (at least the minimum size, inside the work area), captured on every move and
// resize, and written once at the final exit when it changed.
#include <mutex>
#include <optional>

#include "shell/core/app_handle.hpp"
#include "shell/core/window.hpp"
#include "src/lib/windows/geometry_file.hpp"

namespace quilvane {

// Managed state: the last known geometry of `main` and whether it differs from the file.
struct MainWindowGeometry {
  std::mutex mu;
  std::optional<Geometry> geometry;
  bool dirty = false;
};

// Reads the file into the store (not dirty); a missing or invalid file leaves it empty.
void load_main_window_geometry(shell::AppHandle& app);
// Applies the stored geometry to `main`, clamped as described above, and remembers the result.
void restore_main_window_geometry(shell::AppHandle& app, shell::Window& main, double min_width, double min_height);
// Captures `window`'s current geometry (a minimised window reports no size and is skipped).
void read_window_geometry(shell::AppHandle& app, shell::Window& window);
void remember_main_window_geometry(shell::AppHandle& app, const Geometry& g);
// Moved and Resized events of `main` capture its geometry; nothing is written here.
void on_main_window_event(shell::AppHandle& app, const shell::WindowEvent& event);
// At the final exit: one more capture, then the file is written if the store is dirty.
void persist_main_window_geometry(shell::AppHandle& app);

// The placement rule on its own: `stored` clamped onto the chosen monitor's work area (logical
// monitors). Nothing when there is no monitor.
struct LogicalMonitor {
  shell::Rect bounds;
  shell::Rect work_area;
  bool primary = false;
};
std::optional<Geometry> place_on_monitors(const Geometry& stored, const std::vector<LogicalMonitor>& monitors,
                                          double min_width, double min_height);

}  // namespace quilvane
