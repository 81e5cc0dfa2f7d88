/*
 * Registers three task commands that resolve with null and change nothing. The two that take
 * arguments share one handler factory, which checks the arguments before answering.
 */
#include "plugins/quilvane-voice/src/lib.hpp"

#include "shell/core/args.hpp"

namespace quilvane {
namespace {

// `start_keep_alive` and `update_keep_alive`: {title, text}, decoded and not used.
shell::TaskCommand keep_alive(std::string name) {
  // The name is captured by value because the handler outlives this call.
  return [name](shell::Call call, shell::AppHandle&, shell::Responder done) {
    const shell::Args args(name, call);
    // title is checked first, so a call lacking both is rejected for title.
    for (auto key : {"title", "text"})
      if (auto v = args.required<std::string>(key); !v) return done.answer(std::unexpected(v.error()));
    done.resolve(nullptr);
  };
}

}  // namespace

std::unique_ptr<shell::Plugin> voice_plugin_init() {
  return shell::make_plugin("quilvane-voice", [](shell::PluginContext& ctx) {
    ctx.task("stop_keep_alive", [](shell::Call, shell::AppHandle&, shell::Responder done) { done.resolve(nullptr); });
    ctx.task("start_keep_alive", keep_alive("start_keep_alive"));
    ctx.task("update_keep_alive", keep_alive("update_keep_alive"));
  });
}

}  // namespace quilvane
