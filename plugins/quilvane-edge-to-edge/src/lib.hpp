#pragma once
// The plugin `edge-to-edge`: the phones' edge-to-edge layout (keyboard, safe area, badge,
// microphone permission, settings page). On the desktop every command decodes its arguments and
// answers a fixed neutral value; the setup step registers the `EdgeToEdge` state.
#include <memory>

#include "shell/core/plugin.hpp"

namespace quilvane {

// Managed state of `edge-to-edge`: the application handle, looked up by the commands that need it.
struct EdgeToEdge {
  shell::AppHandle* app = nullptr;
};

std::unique_ptr<shell::Plugin> edge_to_edge_plugin_init();

}  // namespace quilvane
