#pragma once
// The plugin `quilvane-reminders`: reminders scheduled from the to-do pages and delivered as
// system notifications. Its commands are registered; their bodies are not built yet.
#include <memory>

#include "shell/core/plugin.hpp"

namespace quilvane {

std::unique_ptr<shell::Plugin> reminders_plugin_init();

}  // namespace quilvane
