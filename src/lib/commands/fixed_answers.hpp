#pragma once
// Utility commands that answer fixed values and have no effect on this platform. Their arguments
// are still read (a malformed menu record or a non-boolean `awake` rejects).
#include "src/lib/commands/app_command.hpp"

namespace quilvane::fixed_answers {

shell::Answer ios_system_version(const Invocation&);  // "": no phone system version
shell::Answer set_screen_awake(const Invocation&);    // null: the screen's sleep is left alone
shell::Answer sync_app_menu(const Invocation&);       // null: no native menu bar is built here

}  // namespace quilvane::fixed_answers
