#pragma once
// The plugin `quilvane-media`: the phones' picture, video and document pickers, gallery, sharing
// and printing. On the desktop it carries no command, so every call that the capability table
// admits is answered "Command <name> not found".
#include <memory>

#include "shell/core/plugin.hpp"

namespace quilvane {

std::unique_ptr<shell::Plugin> media_plugin_init();

}  // namespace quilvane
