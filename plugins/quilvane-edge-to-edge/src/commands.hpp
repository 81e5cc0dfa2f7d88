#pragma once
// The desktop answers of the `edge-to-edge` commands.
#include "shell/core/plugin.hpp"

namespace quilvane {

void register_edge_to_edge_commands(shell::PluginContext& ctx);

}  // namespace quilvane
