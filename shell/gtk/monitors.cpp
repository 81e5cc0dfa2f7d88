/*
 * Converts GDK's monitors, measured in logical pixels, into Monitor values in physical pixels.
 */
#include "shell/gtk/monitors.hpp"

namespace shell::gtk {
namespace {

Rect physical(const GdkRectangle& r, double scale) {
  // Position and size both scale: at scale 2, a 1280x720 area at x 1920 becomes 2560x1440 at x
  // 3840.
  return Rect{r.x * scale, r.y * scale, r.width * scale, r.height * scale};
}

}  // namespace

Monitor monitor_of(GdkMonitor* monitor) {
  GdkRectangle geometry{}, work{};
  gdk_monitor_get_geometry(monitor, &geometry);
  gdk_monitor_get_workarea(monitor, &work);
  const double scale = gdk_monitor_get_scale_factor(monitor);
  const char* model = gdk_monitor_get_model(monitor);
  return Monitor{model ? model : "", physical(geometry, scale), physical(work, scale), scale};
}

std::vector<Monitor> all_monitors() {
  std::vector<Monitor> out;
  GdkDisplay* display = gdk_display_get_default();
  // Without a display the list is empty, not an error.
  if (!display) return out;
  const int n = gdk_display_get_n_monitors(display);
  for (int i = 0; i < n; ++i) out.push_back(monitor_of(gdk_display_get_monitor(display, i)));
  return out;
}

std::optional<Monitor> primary_monitor() {
  GdkDisplay* display = gdk_display_get_default();
  if (!display) return std::nullopt;
  GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
  // GDK may name no primary monitor, as on Wayland, so the first one stands in; nullopt then means
  // no monitor was found.
  if (!monitor && gdk_display_get_n_monitors(display) > 0) monitor = gdk_display_get_monitor(display, 0);
  if (!monitor) return std::nullopt;
  return monitor_of(monitor);
}

}  // namespace shell::gtk
