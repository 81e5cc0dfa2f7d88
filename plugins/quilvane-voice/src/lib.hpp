#pragma once
// The plugin `quilvane-voice`: keeps a phone recording alive while the screen is locked. On the
// desktop `start_keep_alive` and `update_keep_alive` {title, text} and `stop_keep_alive` answer null.
#include <memory>

#include "shell/core/plugin.hpp"

namespace quilvane {

std::unique_ptr<shell::Plugin> voice_plugin_init();

}  // namespace quilvane
