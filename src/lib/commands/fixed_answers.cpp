/*
 * Answers three commands with constants and never looks at the invocation, so a call changes
 * nothing.
 */
#include "src/lib/commands/fixed_answers.hpp"

namespace quilvane::fixed_answers {

shell::Answer ios_system_version(const Invocation&) { return ""; }
shell::Answer set_screen_awake(const Invocation&) { return nullptr; }
shell::Answer sync_app_menu(const Invocation&) { return nullptr; }

}  // namespace quilvane::fixed_answers
