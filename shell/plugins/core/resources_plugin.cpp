/*
 * Lets a page release an entry of the shared resource table by its id.
 */
#include "shell/core/args.hpp"
#include "shell/plugins/core/core_plugins.hpp"
#include "shell/plugins/core/resource_table.hpp"

namespace shell {

std::unique_ptr<Plugin> resources_plugin() {
  return make_plugin("resources", [](PluginContext& ctx) {
    auto table = resource_table(ctx.app());
    ctx.task("close", [table](Call call, AppHandle&, Responder done) {
      auto rid = Args("close", call).required<std::uint64_t>("rid");
      if (!rid) return done.answer(std::unexpected(rid.error()));
      // The table reports whether the id was present, so closing one id twice resolves first and
      // rejects the second time.
      if (!table->close(*rid)) return done.reject("close: no resource with id " + std::to_string(*rid));
      done.resolve(nullptr);
    });
  });
}

}  // namespace shell
