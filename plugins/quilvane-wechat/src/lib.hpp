#pragma once
// The plugin `quilvane-wechat`: the phones' WeChat sign-in and sharing. On the desktop it carries
// no command, so every call that the capability table admits is answered "Command <name> not
// found".
#include <memory>

#include "shell/core/plugin.hpp"

namespace quilvane {

std::unique_ptr<shell::Plugin> wechat_plugin_init();

}  // namespace quilvane
