#pragma once
// Bodies of the commands that show, hide and reveal the main window, and of its page's `app_ready`.
#include "src/lib/commands/app_command.hpp"

namespace quilvane::window_commands {

// null, always; from the main window, the quick-memo window's page then loads.
shell::Answer app_ready(const Invocation& in);
shell::Answer reveal_main_window(const Invocation& in);             // null, always
shell::Answer toggle_main_window_visibility(const Invocation& in);  // null, or the toggle's text

}  // namespace quilvane::window_commands
