/*
 * Answers a page's `name` and `version` calls from the application's config, read at each call
 * rather than when the plugin is registered.
 */
#include "shell/core/app_context.hpp"
#include "shell/core/app_handle.hpp"
#include "shell/plugins/core/core_plugins.hpp"

namespace shell {

std::unique_ptr<Plugin> app_plugin() {
  return make_plugin("app", [](PluginContext& ctx) {
    ctx.task("name", [](Call, AppHandle& app, Responder done) { done.resolve(app.context().config.product_name); });
    ctx.task("version", [](Call, AppHandle& app, Responder done) { done.resolve(app.context().config.version); });
  });
}

}  // namespace shell
