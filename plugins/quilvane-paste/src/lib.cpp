/*
 * Registers two commands that ignore their calls and resolve at once, so a page always hears that
 * the clipboard holds no link.
 */
#include "plugins/quilvane-paste/src/lib.hpp"

#include "shell/core/responder.hpp"

namespace quilvane {

std::unique_ptr<shell::Plugin> paste_plugin_init() {
  return shell::make_plugin("quilvane-paste", [](shell::PluginContext& ctx) {
    ctx.task("read_link", [](shell::Call, shell::AppHandle&, shell::Responder done) { done.resolve(nullptr); });
    ctx.task("detect_link", [](shell::Call, shell::AppHandle&, shell::Responder done) { done.resolve(false); });
  });
}

}  // namespace quilvane
