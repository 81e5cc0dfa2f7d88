#pragma once
// The shell's built-in plugins, as pages call them:
//   app:    `name`, `version` of the application.
//   event:  `emit` {event, payload} to every view of our own origin, `emit_to` {target, event,
//           payload} to one view. Pages listen through the bridge's own event module.
//   path:   `resolve_directory` {directory, path?} ("Download", "AppData", "AppLocalData",
//           "AppCache"), `join` {paths}.
//   window: on the calling window: `minimize`, `toggle_maximize`, `close`, `hide`, `is_maximized`,
//           `is_visible`, `set_always_on_top` {value}, `theme` ("light" | "dark"). Its view receives
//           "window-resized" {width, height}, "window-focus-changed" (true on focus, false on blur)
//           and "window-theme-changed" ("light" | "dark").
//   image:  `from_bytes` {bytes: base64 PNG} answers a resource id.
//   menu:   `new` {items: [{id, text, enabled?, icon?: image id} | {separator: true}]} answers a
//           resource id; `popup` {rid} shows it at the pointer and answers the chosen item's id,
//           or null when the menu closed without a choice.
//   resources: `close` {rid} releases a menu or an image.
#include <memory>

#include "shell/core/plugin.hpp"
#include "shell/plugins/core/context_menu.hpp"

namespace shell {

std::unique_ptr<Plugin> app_plugin();
std::unique_ptr<Plugin> event_plugin();
std::unique_ptr<Plugin> path_plugin();
std::unique_ptr<Plugin> window_plugin();
std::unique_ptr<Plugin> image_plugin();
std::unique_ptr<Plugin> menu_plugin(std::shared_ptr<ContextMenu> backend = gtk_context_menu());
std::unique_ptr<Plugin> resources_plugin();

}  // namespace shell
