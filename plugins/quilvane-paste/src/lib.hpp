#pragma once
// The plugin `quilvane-paste`: link detection on the phones' clipboard. On the desktop `detect_link`
// answers false and `read_link` null.
#include <memory>

#include "shell/core/plugin.hpp"

namespace quilvane {

std::unique_ptr<shell::Plugin> paste_plugin_init();

}  // namespace quilvane
