/*
 * Passes a page's `emit` and `emit_to` on to the application's event functions. Both check their
 * arguments in turn and answer with the first error, so a malformed call sends nothing; a call
 * that passes resolves to null whatever the event.
 */
#include "shell/core/app_handle.hpp"
#include "shell/core/args.hpp"
#include "shell/plugins/core/core_plugins.hpp"

namespace shell {

std::unique_ptr<Plugin> event_plugin() {
  return make_plugin("event", [](PluginContext& ctx) {
    ctx.task("emit", [](Call call, AppHandle& app, Responder done) {
      const Args args("emit", call);
      auto event = args.required<std::string>("event");
      if (!event) return done.answer(std::unexpected(event.error()));
      auto payload = args.optional<nlohmann::json>("payload");
      if (!payload) return done.answer(std::unexpected(payload.error()));
      // Two layers: the outer result failed if the payload couldn't be read, the inner optional is
      // empty if it was left out, and then null is sent.
      app.emit(*event, payload->value_or(nullptr));
      done.resolve(nullptr);
    });
    ctx.task("emit_to", [](Call call, AppHandle& app, Responder done) {
      const Args args("emit_to", call);
      auto target = args.required<std::string>("target");
      if (!target) return done.answer(std::unexpected(target.error()));
      auto event = args.required<std::string>("event");
      if (!event) return done.answer(std::unexpected(event.error()));
      auto payload = args.optional<nlohmann::json>("payload");
      if (!payload) return done.answer(std::unexpected(payload.error()));
      app.emit_to(*target, *event, payload->value_or(nullptr));
      done.resolve(nullptr);
    });
  });
}

}  // namespace shell
