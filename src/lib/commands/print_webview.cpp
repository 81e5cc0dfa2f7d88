/*
 * Finds the calling window by its label and posts a script to it; a failure at either step becomes
 * a rejection.
 */
#include "src/lib/commands/print_webview.hpp"

#include "shell/core/window.hpp"

namespace quilvane::print_commands {

shell::Answer print_webview(const Invocation& in) {
  auto window = in.app.windows().get(in.call.window);
  if (!window) return shell::reject("window not found");
  if (auto posted = window->eval("window.print()"); !posted)
    return std::unexpected(shell::to_rejection(posted.error()));
  return nullptr;
}

}  // namespace quilvane::print_commands
