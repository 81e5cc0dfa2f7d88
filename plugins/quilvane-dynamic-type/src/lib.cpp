/*
 * Registers one command that ignores its call and resolves at once with a fixed floating-point
 * number.
 */
#include "plugins/quilvane-dynamic-type/src/lib.hpp"

#include "shell/core/responder.hpp"

namespace quilvane {

std::unique_ptr<shell::Plugin> dynamic_type_plugin_init() {
  return shell::make_plugin("quilvane-dynamic-type", [](shell::PluginContext& ctx) {
    ctx.task("text_scale", [](shell::Call, shell::AppHandle&, shell::Responder done) { done.resolve(1.0); });
  });
}

}  // namespace quilvane
