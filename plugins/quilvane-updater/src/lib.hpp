#pragma once
// The plugin `quilvane-updater`: the Android package download and install. On the desktop it
// carries no command, so every call that the capability table admits is answered "Command <name>
// not found".
#include <memory>

#include "shell/core/plugin.hpp"

namespace quilvane {

std::unique_ptr<shell::Plugin> package_updater_plugin_init();

}  // namespace quilvane
