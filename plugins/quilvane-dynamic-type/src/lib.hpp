#pragma once
// The plugin `quilvane-dynamic-type`: the phones' system text size. On the desktop `text_scale`
// answers 1.0.
#include <memory>

#include "shell/core/plugin.hpp"

namespace quilvane {

std::unique_ptr<shell::Plugin> dynamic_type_plugin_init();

}  // namespace quilvane
