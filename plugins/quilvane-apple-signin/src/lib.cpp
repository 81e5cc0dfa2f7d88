/*
 * Builds a plugin from its name alone, with no setup callback.
 */
#include "plugins/quilvane-apple-signin/src/lib.hpp"

namespace quilvane {

std::unique_ptr<shell::Plugin> apple_signin_plugin_init() { return shell::make_plugin("quilvane-apple-signin"); }

}  // namespace quilvane
