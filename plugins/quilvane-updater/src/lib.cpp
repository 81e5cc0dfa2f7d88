/*
 * Builds the plugin from its name alone, passing no setup function.
 */
#include "plugins/quilvane-updater/src/lib.hpp"

namespace quilvane {

std::unique_ptr<shell::Plugin> package_updater_plugin_init() { return shell::make_plugin("quilvane-updater"); }

}  // namespace quilvane
