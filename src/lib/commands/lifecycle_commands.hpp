#pragma once
// Commands of the program's lifecycle and shell utilities: the exit protocol's answer, the main
// window toggle, opening an address, the log tail and the native menu actions.
#include "src/lib/commands/app_command.hpp"

namespace quilvane::lifecycle_commands {

shell::Answer finish_app_quit(const Invocation&);                // null, always
shell::Answer toggle_main_window_visibility(const Invocation&);  // null, or the toggle's text
shell::Answer open_url(const Invocation&);                       // null, always
shell::Answer read_recent_app_log(const Invocation&);            // the lines; "app_log_dir: ", "no .log file under ", "open: "
shell::Answer run_native_menu_action(const Invocation&);         // null, always

}  // namespace quilvane::lifecycle_commands
