#pragma once
// Without a GPU render node the only GL is Mesa's software rasteriser. Setting it up for the web
// engine's compositing takes a start about a quarter of a second (the UI process's display and every
// web process's), and each web process keeps tens of MB for it, for pictures the CPU then draws
// anyway. On such a machine the web engine paints without compositing, as a browser drops GPU
// compositing on a software GL. Before the web engine loads; a user's own setting stays.
#include <filesystem>

namespace shell::gtk {

// Whether `dri` holds a render node ("renderD" followed by its number) this user may open.
bool has_render_node(const std::filesystem::path& dri = "/dev/dri");

// WEBKIT_DISABLE_COMPOSITING_MODE=1 when there is no render node and the variable is not set.
void paint_without_software_gl();

}  // namespace shell::gtk
