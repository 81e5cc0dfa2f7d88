#pragma once
// The application's command table: the 45 names the web interface calls without a "plugin:"
// prefix. Names match exactly, byte for byte.
#include <span>
#include <string_view>

#include "src/lib/commands/app_command.hpp"

namespace quilvane {

std::span<const AppCommand> app_commands();

// Null for a name outside the table.
const AppCommand* find_app_command(std::string_view name);

}  // namespace quilvane
