/*
 * Builds the rejection from the called command's name, so one body can serve many commands.
 */
#include "src/lib/commands/not_built.hpp"

namespace quilvane {

shell::Answer not_built(const Invocation& inv) { return shell::reject(inv.call.command + ": not built yet"); }

}  // namespace quilvane
