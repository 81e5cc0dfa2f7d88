/*
 * Thin adapters from commands to the program's exit, window, address, log and menu functions. They
 * pass on the app and the decoded arguments, and turn a returned error into a rejection.
 */
#include "src/lib/commands/lifecycle_commands.hpp"

#include "src/lib/exit/exit_flush.hpp"
#include "src/lib/utility/app_log.hpp"
#include "src/lib/utility/menu_actions.hpp"
#include "src/lib/utility/url_opening.hpp"
#include "src/lib/windows/main_window.hpp"

namespace quilvane::lifecycle_commands {

shell::Answer finish_app_quit(const Invocation& in) {
  exit_flush().finish(in.app, in.call.window);
  return nullptr;
}

shell::Answer toggle_main_window_visibility(const Invocation& in) {
  if (auto r = toggle_main_window(in.app); !r) return std::unexpected(shell::to_rejection(r.error()));
  return nullptr;
}

shell::Answer open_url(const Invocation& in) {
  open_external_url(in.app, in.args.get<std::string>("url"));
  return nullptr;
}

shell::Answer read_recent_app_log(const Invocation& in) {
  // std::uint64_t is the type that read_arguments stores for an Unsigned parameter.
  auto lines = read_recent_log_lines(in.app.folders().local_data / "logs", in.args.get<std::uint64_t>("lines"));
  if (!lines) return std::unexpected(shell::to_rejection(lines.error()));
  return *lines;
}

shell::Answer run_native_menu_action(const Invocation& in) {
  // The qualified name is needed: unqualified lookup would stop at this command, which takes an
  // Invocation.
  quilvane::run_native_menu_action(in.app, in.args.get<std::string>("action"));
  return nullptr;
}

}  // namespace quilvane::lifecycle_commands
