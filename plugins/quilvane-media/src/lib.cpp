/*
 * Builds a plugin that has a name and registers no command.
 */
#include "plugins/quilvane-media/src/lib.hpp"

namespace quilvane {

std::unique_ptr<shell::Plugin> media_plugin_init() { return shell::make_plugin("quilvane-media"); }

}  // namespace quilvane
