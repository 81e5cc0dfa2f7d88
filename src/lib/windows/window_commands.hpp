#pragma once
// Bodies of the commands that show, hide and reveal the main window.
#include "src/lib/commands/app_command.hpp"

namespace quilvane::window_commands {

shell::Answer reveal_main_window(const Invocation& in);             // null, always
shell::Answer toggle_main_window_visibility(const Invocation& in);  // null, or the toggle's text

}  // namespace quilvane::window_commands
