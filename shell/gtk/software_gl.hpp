#pragma once
// Without a GPU render node the only GL is Mesa's software rasteriser. Setting it up for the web
// engine's compositing takes a start about a quarter of a second (the UI process's display and every
// web process's), and each web process keeps tens of MB for it, for pictures the CPU then draws
// anyway. On such a machine the web engine paints without compositing, as a browser drops GPU
// compositing on a software GL. Before the web engine loads; a user's own setting stays.
#include <filesystem>

#include <webkit2/webkit2.h>

namespace shell::gtk {

// Whether `dri` holds a render node ("renderD" followed by its number) this user may open.
bool has_render_node(const std::filesystem::path& dri = "/dev/dri");

// WEBKIT_DISABLE_COMPOSITING_MODE=1 when there is no render node and the variable is not set.
void paint_without_software_gl();

// Whether the web engine paints without compositing: WEBKIT_DISABLE_COMPOSITING_MODE is set to
// anything but "0", by the user or by paint_without_software_gl.
bool paints_without_compositing();

// In that mode the engine's UI process crashes as soon as a page starts a view transition, so the
// view-transition features are turned off in `settings` ("startViewTransition" is then missing from
// the document and pages take their plain path). Before the view loads; nothing in the other mode.
void turn_off_compositing_only_features(WebKitSettings* settings);

}  // namespace shell::gtk
