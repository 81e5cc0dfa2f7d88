#pragma once
// The shell's built-in plugins, as pages call them:
//   app:    `name`, `version` of the application.
//   event:  `emit` {event, payload} to every view of our own origin, `emit_to` {target, event,
//           payload} to one view. Pages listen through the bridge's own event module.
//   path:   `resolve_directory` {directory, path?} ("Download", "AppData", "AppLocalData",
//           "AppCache"), `join` {paths}.
//   window: on the calling window: `minimize`, `toggle_maximize`, `close`, `hide`, `is_maximized`,
//           `theme` ("light" | "dark"). Its view receives "window-resized" {width, height} and
//           "window-theme-changed" ("light" | "dark").
#include <memory>

#include "shell/core/plugin.hpp"

namespace shell {

std::unique_ptr<Plugin> app_plugin();
std::unique_ptr<Plugin> event_plugin();
std::unique_ptr<Plugin> path_plugin();
std::unique_ptr<Plugin> window_plugin();

}  // namespace shell
