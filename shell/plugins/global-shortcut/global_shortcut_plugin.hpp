#pragma once
// The global-shortcut plugin on X11: its init manages shell::GlobalShortcuts, which grabs keys
// through keybinder (every lock-mask variant, so NumLock and CapsLock do not matter). An
// accelerator this program holds already is refused, as X would not report the double grab.
// Grabs never fire in a Wayland session, so building the plugin fails there.
#include <memory>

#include "shell/core/answer.hpp"
#include "shell/core/plugin.hpp"

namespace shell {

Result<std::unique_ptr<Plugin>> global_shortcut_plugin();

}  // namespace shell
