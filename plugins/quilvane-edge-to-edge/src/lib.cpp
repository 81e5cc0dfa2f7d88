/*
 * Registers the state before the commands, because most of them reject when it is absent. The
 * state holds a plain pointer and does not own the application.
 */
#include "plugins/quilvane-edge-to-edge/src/lib.hpp"

#include "plugins/quilvane-edge-to-edge/src/commands.hpp"
#include "shell/core/app_handle.hpp"

namespace quilvane {

std::unique_ptr<shell::Plugin> edge_to_edge_plugin_init() {
  return shell::make_plugin("edge-to-edge", [](shell::PluginContext& ctx) {
    // edge_to_edge_setup: a value registered earlier stays.
    if (!ctx.app().state_of<EdgeToEdge>())
      ctx.app().state().manage(std::make_shared<EdgeToEdge>(EdgeToEdge{&ctx.app()}));
    register_edge_to_edge_commands(ctx);
  });
}

}  // namespace quilvane
