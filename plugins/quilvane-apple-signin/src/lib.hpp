#pragma once
// The plugin `quilvane-apple-signin`: the phones' Apple sign-in. On the desktop it carries no
// command, so every call that the capability table admits is answered "Command <name> not found".
#include <memory>

#include "shell/core/plugin.hpp"

namespace quilvane {

std::unique_ptr<shell::Plugin> apple_signin_plugin_init();

}  // namespace quilvane
