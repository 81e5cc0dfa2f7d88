/*
 * Looks a command name up in the table, reads its arguments and runs its body, either inline or in
 * a spawned task, turning a failed argument read into the answer.
 */
#include "src/lib/app/dispatcher.hpp"

#include <memory>

#include "src/lib/app/table.hpp"

namespace quilvane {
namespace {

shell::Answer run(const AppCommand& command, const shell::Call& call, shell::AppHandle& app) {
  auto args = read_arguments(command, call);
  if (!args) return std::unexpected(args.error());
  return command.body(Invocation{call, app, std::move(*args)});
}

}  // namespace

bool app_invoke_handler(shell::Call& call, shell::AppHandle& app, shell::Responder& responder) {
  const AppCommand* command = find_app_command(call.command);
  if (!command) return false;
  if (command->runs == Runs::Plain) {
    responder.answer(run(*command, call, app));
    return true;
  }
  // The task can outlive this stack frame, so it shares ownership of the call and the responder;
  // `command` points into the static table.
  auto owned = std::make_shared<shell::Call>(std::move(call));
  auto reply = std::make_shared<shell::Responder>(std::move(responder));
  app.runtime().spawn([command, owned, reply, &app] { reply->answer(run(*command, *owned, app)); });
  return true;
}

}  // namespace quilvane
