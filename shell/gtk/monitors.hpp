#pragma once
// The display's monitors as the window interface reports them (physical pixels).
#include <optional>
#include <vector>

#include <gtk/gtk.h>

#include "shell/core/window.hpp"

namespace shell::gtk {

Monitor monitor_of(GdkMonitor* monitor);
std::vector<Monitor> all_monitors();
std::optional<Monitor> primary_monitor();

}  // namespace shell::gtk
