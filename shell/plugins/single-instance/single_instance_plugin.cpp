/*
 * Wraps the callback in a SecondLaunch and puts it in the app's managed state when the plugin is
 * initialised.
 */
#include "shell/plugins/single-instance/single_instance_plugin.hpp"

#include "shell/core/app_handle.hpp"

namespace shell {

std::unique_ptr<Plugin> single_instance_plugin(SecondLaunch::Callback callback) {
  return make_plugin("single-instance", [callback = std::move(callback)](PluginContext& ctx) {
    ctx.app().state().manage(std::make_shared<SecondLaunch>(SecondLaunch{callback}));
  });
}

}  // namespace shell
