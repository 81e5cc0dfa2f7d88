#pragma once
// Bodies of the commands that change the application's windows.
#include "src/lib/commands/app_command.hpp"

namespace quilvane::window_commands {

shell::Answer reveal_main_window(const Invocation& in);

}  // namespace quilvane::window_commands
