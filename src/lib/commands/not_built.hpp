#pragma once
// The body of a command whose work is not built yet: its arguments are read as for the real body,
// then it rejects with "<name>: not built yet".
#include "src/lib/commands/app_command.hpp"

namespace quilvane {

shell::Answer not_built(const Invocation& inv);

}  // namespace quilvane
