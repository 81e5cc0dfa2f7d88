#pragma once
// The five native menu actions: "exit-app", "help-docs", "new-quick-memo", "toggle-fullscreen",
// "toggle-quick-memo-window". Any other text does nothing; every failure on the way is dropped.
#include <string>
#include <string_view>

#include "shell/core/app_handle.hpp"
#include "src/lib/commands/app_command.hpp"

namespace quilvane {

// The help pages: "<website>/help/".
std::string help_pages_url(std::string_view website);

void run_native_menu_action(shell::AppHandle& app, std::string_view action);

namespace menu_action_commands {
shell::Answer run_native_menu_action(const Invocation& in);  // null, always
}  // namespace menu_action_commands

}  // namespace quilvane
